#include "kivo/resident.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "kivo/block_io.h"
#include "kivo/launcher.h"
#include "kivo/output_relay.h"
#include "kivo/process_watch.h"
#include "kivo/rules/due_moment.h"
#include "kivo/rules/job_paths.h"
#include "kivo/rules/status_forms.h"
#include "kivo/run_end.h"
#include "platform/dos/resident_drives.h"
#include "platform/dos/writer_lock.h"
#include "platform/host/iso_moment.h"

namespace {

sigset_t resident_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) {
    sigaddset(&signals, signal);
  }
  return signals;
}

std::string joined(const std::string& first, const std::vector<std::string>& rest) {
  std::string text = first;
  for (const std::string& word : rest) {
    text += ' ';
    text += word;
  }
  return printable(text);
}

constexpr int writer_wait_ms = 2000;

std::string system_error(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Unique to one start, across loads of the resident.
uint64_t new_run_id() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000U + static_cast<uint64_t>(now.tv_nsec);
}

}  // namespace

std::string logged_job(const Job& job) { return shown_text(describe_job(job)); }

std::string describe_job(const Job& job) {
  return joined(dos_program_path(job.program_dir, job.program_path), job.program_arguments);
}

std::string describe_relaunch(const std::string& scheduler_dir, const std::string& relaunch_text) {
  return joined(dos_join(scheduler_dir, "VELMAK.EXE"), split_at_blanks(relaunch_text));
}

Resident::Resident(int block_fd, std::string block_path, KivoLog& log, const ClockSetting& clock)
    : block_fd_{block_fd},
      block_path_{std::move(block_path)},
      log_{log},
      clock_{clock.clock},
      clock_follows_file_{clock.follows_file} {}

Resident::~Resident() {
  for (const int fd : {inotify_fd_, timer_fd_, signal_fd_, earlier_fd_, relay_.control_fd}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

bool Resident::prepare(std::string& error) {
  const sigset_t signals = resident_signals();
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  // A log reader that went away must not end the resident.
  std::signal(SIGPIPE, SIG_IGN);
  signal_fd_ = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signal_fd_ < 0) {
    error = system_error("signalfd");
    return false;
  }
  timer_fd_ = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
  if (timer_fd_ < 0) {
    error = system_error("timerfd_create");
    return false;
  }
  inotify_fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (inotify_fd_ < 0) {
    error = system_error("inotify_init1");
    return false;
  }
  if (inotify_add_watch(inotify_fd_, block_path_.c_str(), IN_MODIFY | IN_ATTRIB) < 0) {
    error = system_error(("watching " + block_path_).c_str());
    return false;
  }
  return true;
}

int Resident::run() {
  keep_block_private();
  // What an earlier resident ran or left waiting is taken up at once.
  resume_run();
  examine_block();
  while (!stopping_) {
    std::array<pollfd, 5> fds{{{inotify_fd_, POLLIN, 0},
                               {timer_fd_, POLLIN, 0},
                               {signal_fd_, POLLIN, 0},
                               {earlier_fd_, POLLIN, 0},
                               {relay_.control_fd, POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      log_.line(system_error("poll"));
      return 1;
    }
    if (fds[2].revents != 0) {
      on_signals();
    }
    if (fds[0].revents != 0 && !stopping_) {
      on_block_event();
    }
    if (fds[1].revents != 0 && !stopping_) {
      on_timer();
    }
    if (fds[3].revents != 0 && !stopping_) {
      earlier_process_ended();
    }
    if (fds[4].revents != 0 && !stopping_) {
      relay_reported();
    }
  }
  // A program still running keeps its relay: its lines go on into the log.
  return exit_status_;
}

void Resident::on_block_event() {
  alignas(inotify_event) char buffer[4096];
  bool removed = false;
  ssize_t got = 0;
  while ((got = read(inotify_fd_, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      struct stat status {};
      if ((event->mask & (IN_ATTRIB | IN_IGNORED)) != 0 && (fstat(block_fd_, &status) != 0 || status.st_nlink == 0)) {
        removed = true;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (removed) {
    // The scheduler program could no longer find this resident.
    log_.line("the block file " + block_path_ + " was removed; unloading");
    stopping_ = true;
    exit_status_ = 1;
    return;
  }
  keep_block_private();
  examine_block();
}

void Resident::keep_block_private() {
  struct stat status {};
  if (fstat(block_fd_, &status) != 0 || (status.st_mode & 0077) == 0) {
    return;
  }
  char mode[8] = {};
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
  if (fchmod(block_fd_, 0600) != 0) {
    log_.line("the block file " + block_path_ + " has mode " + mode + ", and " + system_error("setting it to 0600"));
    return;
  }
  log_.line("the block file " + block_path_ + " had mode " + mode + ", open to other users; set it back to 0600");
}

void Resident::on_timer() {
  uint64_t expirations = 0;
  if (read(timer_fd_, &expirations, sizeof expirations) < 0) {
    if (errno == ECANCELED && waiting_) {
      // The clock was set: the due moment is a time of day, so wait for it anew.
      arm_timer(waiting_->due_ms);
    }
    return;
  }
  start_if_due();
}

void Resident::on_signals() {
  signalfd_siginfo info{};
  while (read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    if (info.ssi_signo == SIGHUP) {
      on_hangup();
    } else if (info.ssi_signo != SIGCHLD) {
      log_.line("unloaded by signal " + std::to_string(info.ssi_signo) +
                (child_ > 0 ? "; " + child_name_ + " left running, followed up at the next load" : ""));
      stopping_ = true;
      return;
    }
  }
  // Only relays are the resident's children; their programs' ends come as reports.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

void Resident::on_hangup() {
  log_.reopen();
  log_.line("log reopened on SIGHUP");
  if (!clock_follows_file_) {
    return;
  }
  std::string problem;
  const int64_t offset = reread_clock_offset(clock_.offset_seconds, problem);
  if (!problem.empty()) {
    log_.line(problem + "; the clock offset stays " + std::to_string(clock_.offset_seconds) + " s");
  } else if (offset != clock_.offset_seconds) {
    move_clock(offset);
  }
}

void Resident::move_clock(int64_t offset_seconds) {
  const int64_t was = clock_.offset_seconds;
  clock_.offset_seconds = offset_seconds;
  log_.set_clock(clock_);
  if (!write_clock_offset(block_fd_, offset_seconds)) {
    log_.line(system_error("writing the clock offset"));
  }
  log_.line("clock offset " + std::to_string(offset_seconds) + " s, was " + std::to_string(was) + " s");
  if (waiting_) {
    arm_timer(waiting_->due_ms);
  }
}

void Resident::examine_block() {
  BlockBytes block{};
  if (!read_block(block_fd_, block)) {
    log_.line(system_error("reading the block file"));
    return;
  }
  if (run_.phase == RunPhase::continuation && request_pending(block)) {
    request_came_ = true;
  }
  if (!request_pending(block)) {
    if (waiting_) {
      log_.line("request cancelled: " + logged_job(waiting_->job));
      waiting_.reset();
      disarm_timer();
    }
    if (read_stored_due(block).present) {
      forget_stored_due(block, false);
    }
    return;
  }
  const uint32_t fingerprint = request_fingerprint(block);
  if (waiting_ && waiting_->fingerprint == fingerprint) {
    return;
  }
  // A drive this KIVO loaded without may have come with the request: velmak
  // adds it to the record before it hands over.
  map_resident_drives();
  const JobReading reading = read_job(block);
  if (!reading.ok) {
    log_.line("refused the waiting request: " + reading.error);
    waiting_.reset();
    disarm_timer();
    forget_stored_due(block, true);
    return;
  }
  const StoredDue stored = read_stored_due(block);
  Waiting waiting{fingerprint, 0, reading.job};
  if (stored.present && stored.fingerprint == fingerprint) {
    waiting.due_ms = stored.due_ms;
    log_.line("took up the waiting request " + logged_job(reading.job) + ", due " +
              iso_moment(waiting.due_ms, moment_in_line));
  } else {
    waiting.due_ms = due_moment_ms(reading.job.delay_ticks, clock_.now_ms());
    put_stored_due(block, {true, waiting.due_ms, fingerprint});
    if (!write_block_range(block_fd_, block, state_offset::due_mark, state_offset::end - state_offset::due_mark)) {
      log_.line(system_error("storing the due moment"));
    }
    log_.line("request " + logged_job(reading.job) + " (" + std::to_string(reading.job.delay_ticks) + " ticks), due " +
              iso_moment(waiting.due_ms, moment_in_line));
  }
  waiting_ = std::move(waiting);
  arm_timer(waiting_->due_ms);
}

void Resident::forget_stored_due(BlockBytes& block, bool clear_pending) {
  put_stored_due(block, {});
  bool written =
      write_block_range(block_fd_, block, state_offset::due_mark, state_offset::end - state_offset::due_mark);
  if (clear_pending) {
    block[block_offset::pending] = 0;
    written = write_block_range(block_fd_, block, block_offset::pending, 1) && written;
  }
  if (!written) {
    log_.line(system_error("writing the block file"));
  }
}

void Resident::arm_timer(int64_t due_ms) {
  // Zero would disarm the timer; a moment long past fires at once all the same.
  const int64_t host_ms = std::max<int64_t>(clock_.to_host_ms(due_ms), 1);
  itimerspec timer{};
  timer.it_value.tv_sec = static_cast<time_t>(host_ms / 1000);
  timer.it_value.tv_nsec = static_cast<long>(host_ms % 1000) * 1000000;
  // An absolute CLOCK_REALTIME timer also fires on waking from a sleep past it.
  if (timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &timer, nullptr) != 0) {
    log_.line(system_error("timerfd_settime"));
  }
}

void Resident::disarm_timer() {
  const itimerspec timer{};
  timerfd_settime(timer_fd_, 0, &timer, nullptr);
}

void Resident::start_if_due() {
  if (!waiting_ || child_ > 0) {
    return;
  }
  if (clock_.now_ms() < waiting_->due_ms) {
    arm_timer(waiting_->due_ms);
    return;
  }
  Job job;
  int64_t due_ms = 0;
  {
    // A start in velmak that replaces the request waits until it is taken,
    // and then finds it running; a velmak stuck on a message is not waited for long.
    const WriterLock writer{writer_wait_ms};
    if (!writer.held()) {
      log_.line("the writer lock could not be taken within " + std::to_string(writer_wait_ms / 1000) +
                " s (a velmak waiting on a message?); starting without it");
    }
    // What runs must be what waits now, not what waited a moment ago.
    examine_block();
    if (!waiting_ || clock_.now_ms() < waiting_->due_ms) {
      return;
    }
    job = std::move(waiting_->job);
    due_ms = waiting_->due_ms;
    const RanRequest ran{due_ms, job.delay_ticks};
    waiting_.reset();
    disarm_timer();
    // Recorded before the request stops pending, so that no moment is left at
    // which a kill would lose both.
    begin_job_run(job.relaunch_text, due_ms);
    BlockBytes block{};
    if (read_block(block_fd_, block)) {
      put_ran_request(block, ran);
      if (!write_block_range(block_fd_, block, ran_record::mark, ran_record::end - ran_record::mark)) {
        log_.line(system_error("storing the due moment of the request that runs"));
      }
      forget_stored_due(block, true);
    }
  }
  run_program(job);
}

void Resident::begin_job_run(const std::string& relaunch_text, int64_t due_ms) {
  run_ = {RunPhase::job, 0, 0, 0, relaunch_text, 0, 0, new_run_id(), due_ms};
  store_run();
}

void Resident::run_program(const Job& job) {
  const std::string name = logged_job(job);
  const std::string source = next_source("job");
  const HostTarget target = resolve_program(job.program_dir, job.program_path);
  const Launch launch = target.ok ? start_recorded(target, host_arguments(job.program_arguments),
                                                   {run_.id, true, source, name, run_.relaunch, run_.due_ms})
                                  : Launch{-1, target.error};
  if (launch.pid < 0) {
    // Counts as ended, so that the schedule goes on with its next line.
    log_.line_from(source, "FAILED to start " + name + ": " + launch.error);
    relaunch(job.relaunch_text, 0);
    return;
  }
  child_started(launch, ChildKind::program, name);
}

std::string Resident::next_source(const char* kind) { return std::string(kind) + " " + std::to_string(++starts_); }

void Resident::child_started(const Launch& launch, ChildKind kind, const std::string& name) {
  child_ = launch.pid;
  child_kind_ = kind;
  child_name_ = name;
}

Launch Resident::start_recorded(const HostTarget& target, const std::vector<std::string>& arguments,
                                const RunFacts& facts) {
  Relay relay = start_relay({target.program, arguments, target.directory, facts}, log_, clock_);
  if (relay.pid < 0) {
    return {-1, relay.error};
  }
  // Recorded before it begins: a resident killed now leaves a process id the
  // next one can wait for, never a program it cannot know of.
  run_.pid = relay.program;
  run_.started = process_start_time(relay.program);
  run_.relay_pid = relay.pid;
  run_.relay_started = process_start_time(relay.pid);
  store_run();
  if (!release_relayed(relay)) {
    return {-1, relay.error};
  }
  relay_ = relay;
  return {relay.program, ""};
}

std::optional<std::string> Resident::scheduler_dir() const {
  BlockBytes block{};
  if (!read_block(block_fd_, block)) {
    return std::nullopt;
  }
  return read_scheduler_dir(block);
}

void Resident::relaunch(const std::string& relaunch_text, int retries) {
  run_ = {RunPhase::continuation, retries, 0, 0, relaunch_text, 0, 0, new_run_id()};
  request_came_ = false;
  store_run();
  const std::optional<std::string> directory = scheduler_dir();
  const std::vector<std::string> arguments = split_at_blanks(relaunch_text);
  std::string problem;
  HostTarget target;
  if (!directory || directory->empty()) {
    problem = "the block names no scheduler directory";
  } else if (arguments.empty()) {
    problem = "the request has no re-invocation command line";
  } else {
    target = resolve_velmak(*directory);
    problem = target.error;
  }
  const std::string name = shown_text(describe_relaunch(directory.value_or(""), relaunch_text));
  const std::string source = next_source("velmak");
  const Launch launch =
      target.ok ? start_recorded(target, host_arguments(arguments), {run_.id, false, source, name, relaunch_text, 0})
                : Launch{-1, problem};
  if (launch.pid < 0) {
    log_.line_from(source, "FAILED to start " + name + ": " + launch.error + "; the schedule stops here");
    clear_run();
    start_if_due();
    return;
  }
  child_started(launch, ChildKind::velmak, name);
}

void Resident::relay_reported() {
  int wait_status = 0;
  // A relay that died without its report leaves its program's end unknown:
  // continuation mode then counts as cut off, a job as ended.
  const bool told = read_end_report(relay_, wait_status);
  relay_ = {};
  const ChildKind kind = child_kind_;
  child_ = -1;
  child_kind_ = ChildKind::none;
  if (kind == ChildKind::program) {
    relaunch(run_.relaunch, 0);
  } else {
    continuation_ended(
        !told || WIFSIGNALED(wait_status),
        "continuation mode was " + (told ? describe_exit(wait_status) : std::string("lost with its relay")));
  }
}
