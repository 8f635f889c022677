// The resident's run record: how a cycle goes on after a kill of the resident
// or of continuation mode (the rules are in resident_state.h).

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "kivo/block_io.h"
#include "kivo/process_watch.h"
#include "kivo/resident.h"
#include "kivo/run_history.h"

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
  if (job && !earlier_job_began()) {
    late_start(block);
    return;
  }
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

// A relay settles within moments of its go, or ends at once without one; the
// relay of a program that has ended has only the pipe's rest to log.
constexpr int relay_settle_wait_ms = 5000;
constexpr int relay_settle_poll_ms = 10;

}  // namespace

bool Resident::await_settlement(SettledPhase at_least) {
  for (int waited = 0;; waited += relay_settle_poll_ms) {
    BlockBytes block{};
    const Settlement settled = read_block(block_fd_, block) ? read_settlement(block, run_.id) : Settlement{};
    if (settled.phase >= at_least) {
      return true;
    }
    if (run_.relay_pid <= 0 || process_start_time(run_.relay_pid) != run_.relay_started) {
      return false;
    }
    if (waited >= relay_settle_wait_ms) {
      log_.line("the output relay (pid " + std::to_string(run_.relay_pid) + ") of the run before has not settled" +
                "; going on without it");
      return at_least != SettledPhase::began;
    }
    poll(nullptr, 0, relay_settle_poll_ms);
  }
}

bool Resident::earlier_job_began() {
  // The relay settles began (or could not start it) at the program's exec;
  // without that the program never ran, whatever process id was recorded.
  return await_settlement(SettledPhase::began);
}

void Resident::late_start(const BlockBytes& block) {
  const JobReading reading = read_job(block);
  if (!reading.ok || reading.job.relaunch_text != run_.relaunch) {
    log_.line("the resident before ended as it started a job, and its request is gone" +
              (reading.ok ? std::string{} : ": " + reading.error) + "; the schedule stops here");
    clear_run();
    return;
  }
  log_.line("late start: the resident before ended before " + describe_job(reading.job) + " began; it runs now");
  begin_job_run(run_.relaunch, run_.due_ms);
  run_program(reading.job);
}

void Resident::earlier_process_ended() {
  if (earlier_fd_ >= 0) {
    close(earlier_fd_);
    earlier_fd_ = -1;
  }
  // Its lines and its end come before what follows it.
  const bool end_told = await_settlement(SettledPhase::ended);
  child_ = -1;
  child_kind_ = ChildKind::none;
  if (run_.phase == RunPhase::job) {
    if (!end_told) {
      record_lost_end();
    }
    log_.line(child_name_ + " has ended; its relaunch follows");
    relaunch(run_.relaunch, 0);
  } else {
    continuation_ended(true, child_name_ + " had not finished when the resident before ended");
  }
}

void Resident::record_lost_end() {
  BlockBytes block{};
  if (!read_block(block_fd_, block)) {
    return;
  }
  Settlement settled = read_settlement(block, run_.id);
  if (settled.phase != SettledPhase::began) {
    return;
  }
  // Only SIGKILL ends a relay before it logs its program's end (it ignores
  // the others): the session it ran in was killed, and the job with it.
  settled.wait_status = SIGKILL;
  const JobReading reading = read_job(block);
  const std::string program = reading.ok && reading.job.relaunch_text == run_.relaunch ? describe_job(reading.job) : "";
  log_.line(child_name_ + " and its relay ended without a word of its end: taken as killed by signal 9, FAILED");
  if (!append_history(
          history_record({run_.id, true, "kivo", program, run_.relaunch, run_.due_ms}, settled, clock_.now_ms()))) {
    log_.line("the run history " + history_path() + " could not be written");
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
