// The resident's run record: how a cycle goes on after a kill of the resident
// or of continuation mode (the rules are in resident_state.h).

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kivo/block_io.h"
#include "kivo/process_watch.h"
#include "kivo/resident.h"

void Resident::store_run() {
  BlockBytes block{};
  put_run_record(block, run_);
  if (!write_block_range(block_fd_, block, state_offset::run_phase, state_offset::run_end - state_offset::run_phase)) {
    log_.line(std::string("storing what runs: ") + std::strerror(errno));
  }
}

void Resident::clear_run() {
  run_ = {};
  store_run();
}

void Resident::resume_run() {
  BlockBytes block{};
  if (!read_block(block_fd_, block)) {
    return;
  }
  run_ = read_run_record(block);
  if (run_.phase == RunPhase::idle) {
    return;
  }
  if (request_pending(block)) {
    // The cycle went on before the resident ended: the waiting request is next.
    clear_run();
    return;
  }
  const bool job = run_.phase == RunPhase::job;
  child_name_ = job ? "the job of the resident before (pid " + std::to_string(run_.pid) + ")"
                    : describe_relaunch(read_scheduler_dir(block).value_or(""), run_.relaunch) + " (pid " +
                          std::to_string(run_.pid) + ")";
  if (run_.pid > 0 && run_.started != 0) {
    // Watched first, then checked, so that a process id given to another
    // process in between is not waited for.
    earlier_fd_ = watch_process(run_.pid);
    if (earlier_fd_ >= 0 && process_start_time(run_.pid) != run_.started) {
      close(earlier_fd_);
      earlier_fd_ = -1;
    }
  }
  if (earlier_fd_ >= 0) {
    log_.line(child_name_ + " is still running; waiting for its end");
    child_ = run_.pid;
    child_kind_ = job ? ChildKind::program : ChildKind::velmak;
    return;
  }
  earlier_process_ended();
}

namespace {

// The relay's work after its program's end is what was left in the pipe; one
// that cannot write (standard error no one reads) is not waited for longer.
constexpr int earlier_relay_wait_ms = 5000;

}  // namespace

void Resident::await_earlier_relay() {
  if (run_.relay_pid <= 0) {
    return;
  }
  const int relay_fd = watch_process(run_.relay_pid);
  if (relay_fd < 0) {
    return;
  }
  pollfd ended{relay_fd, POLLIN, 0};
  if (process_start_time(run_.relay_pid) == run_.relay_started && poll(&ended, 1, earlier_relay_wait_ms) == 0) {
    log_.line("the output relay (pid " + std::to_string(run_.relay_pid) + ") of " + child_name_ +
              " has not ended; going on without it");
  }
  close(relay_fd);
}

void Resident::earlier_process_ended() {
  if (earlier_fd_ >= 0) {
    close(earlier_fd_);
    earlier_fd_ = -1;
  }
  await_earlier_relay();
  child_ = -1;
  child_kind_ = ChildKind::none;
  if (run_.phase == RunPhase::job) {
    log_.line(child_name_ + " has ended; its relaunch follows");
    relaunch(run_.relaunch, 0);
  } else {
    continuation_ended(true, child_name_ + " had not finished when the resident before ended");
  }
}

void Resident::continuation_ended(bool unfinished, const std::string& why) {
  BlockBytes block{};
  const bool request_now = read_block(block_fd_, block) && request_pending(block);
  if (!unfinished || request_came_ || request_now) {
    clear_run();
  } else if (run_.retries >= max_relaunch_retries) {
    log_.line(why + " and no request came; gave up after " + std::to_string(run_.retries + 1) +
              " runs: the schedule stops here");
    clear_run();
  } else {
    log_.line(why + " and no request came; running it again (retry " + std::to_string(run_.retries + 1) + " of " +
              std::to_string(max_relaunch_retries) + ")");
    relaunch(run_.relaunch, run_.retries + 1);
    return;
  }
  start_if_due();
}
