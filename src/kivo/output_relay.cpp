#include "kivo/output_relay.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "kivo/block_io.h"
#include "kivo/failure_command.h"
#include "kivo/launcher.h"
#include "kivo/output_capture.h"
#include "kivo/process_watch.h"
#include "kivo/program_wait.h"
#include "kivo/rules/relaunch_target.h"
#include "kivo/rules/resident_state.h"
#include "kivo/run_end.h"
#include "kivo/run_history.h"
#include "kivo/schedule_command.h"
#include "platform/dos/resident_block_file.h"

namespace {

// The relay's reports, each whole in one message of the stream.
enum class Report : char { held = 'H', began = 'B', not_started = 'N', ended = 'E' };
struct Message {
  Report kind = Report::held;
  int32_t value = 0;  // held: the program's pid; not_started: the length of the reason after it; ended: wait status
};

bool send_message(int fd, Report kind, int32_t value, const std::string& text = {}) {
  std::string bytes(sizeof(Message), '\0');
  const Message message{kind, value};
  std::memcpy(bytes.data(), &message, sizeof message);
  bytes += text;
  return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool read_whole(int fd, void* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, static_cast<char*>(into) + done, size - done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

bool receive_message(int fd, Message& message, std::string* text = nullptr) {
  if (!read_whole(fd, &message, sizeof message)) {
    return false;
  }
  if (text != nullptr && message.kind == Report::not_started && message.value > 0) {
    text->resize(static_cast<size_t>(message.value));
    return read_whole(fd, text->data(), text->size());
  }
  return true;
}

// After fork, every descriptor of the resident but those kept: the block's
// lock must end with the resident, not with its relays.
void close_all_but(std::vector<int> kept) {
  std::sort(kept.begin(), kept.end());
  unsigned from = 3;
  for (const int fd : kept) {
    if (fd >= static_cast<int>(from)) {
      if (fd > static_cast<int>(from)) {
        close_range(from, static_cast<unsigned>(fd) - 1, 0);
      }
      from = static_cast<unsigned>(fd) + 1;
    }
  }
  close_range(from, ~0U, 0);
}

int64_t steady_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Through a description of its own, which holds no lock of the resident's.
void settle(const Settlement& settlement) {
  const BlockFileResult opened = open_block_file(false);
  if (opened.fd < 0) {
    return;
  }
  BlockBytes block{};
  put_settlement(block, settlement);
  write_block_range(opened.fd, block, state_offset::settled_run, state_offset::settled_end - state_offset::settled_run);
  close(opened.fd);
}

[[noreturn]] void relay(const RelayedStart& start, KivoLog& log, const SchedulerClock& clock, OutputCapture& output,
                        int output_fd, int control_fd) {
  // It lives as long as the program's output: a signal the program survives
  // must not end its reader (SIGPIPE is ignored already).
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    std::signal(signal, SIG_IGN);
  }
  close_all_but({log.fd(), output.fd(), output_fd, control_fd});
  Launch launch = launch_held(start.program, start.arguments, start.directory, output_fd);
  close(output_fd);
  if (launch.pid < 0) {
    send_message(control_fd, Report::not_started, static_cast<int32_t>(launch.error.size()), launch.error);
    std::_Exit(1);
  }
  send_message(control_fd, Report::held, launch.pid);
  char go = 0;
  if (!read_whole(control_fd, &go, 1)) {
    // The resident died before it recorded the program: it never begins.
    abandon_program(launch);
    std::_Exit(1);
  }
  const pid_t program = launch.pid;
  const bool began = release_program(launch);
  // A description of its own, so that a rotation of the log excludes the
  // resident's (flock); opened once the program has begun, not before.
  log.reopen();
  Settlement settlement{start.facts.run, began ? SettledPhase::began : SettledPhase::not_started, clock.now_ms(), 0};
  settle(settlement);
  if (!began) {
    send_message(control_fd, Report::not_started, static_cast<int32_t>(launch.error.size()), launch.error);
    std::_Exit(1);
  }
  log.line_from(start.facts.source, "started " + start.facts.name + " (pid " + std::to_string(program) + ")");
  send_message(control_fd, Report::began, 0);
  const int64_t began_steady = steady_ms();
  settlement.wait_status = log_until_end(output, log, program, -1).value_or(0);
  output.read_now(log);
  log.line_from(start.facts.source, end_text(start.facts.name, settlement.wait_status, steady_ms() - began_steady));
  const HistoryRecord run = history_record(start.facts, settlement, clock.now_ms());
  if (start.facts.job && !append_history(run)) {
    log.line_from(start.facts.source, "the run history " + history_path() + " could not be written");
  }
  settlement.phase = SettledPhase::ended;
  settle(settlement);
  send_message(control_fd, Report::ended, settlement.wait_status);
  close(control_fd);
  // After the report, so that the cycle goes on beside it.
  if (start.facts.job && !run.succeeded()) {
    run_failure_command(start.facts.source, run, output.last_lines(), log);
  }
  // Processes the program left behind keep a reader until the last of them
  // has closed its output.
  while (output.fd() >= 0) {
    pollfd readable{output.fd(), POLLIN, 0};
    if (poll(&readable, 1, -1) < 0 && errno != EINTR) {
      break;
    }
    output.read_available(log);
  }
  std::_Exit(0);
}

}  // namespace

Relay start_relay(const RelayedStart& start, KivoLog& log, const SchedulerClock& clock) {
  Relay started;
  OutputCapture output;
  std::string error;
  const int output_fd = output.open(start.facts.source, error);
  int control[2] = {-1, -1};
  if (output_fd < 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control) != 0) {
    started.error = output_fd < 0 ? error : std::string("output relay: ") + std::strerror(errno);
    if (output_fd >= 0) {
      close(output_fd);
    }
    return started;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(control[0]);
    relay(start, log, clock, output, output_fd, control[1]);
  }
  const int fork_error = errno;
  close(output_fd);
  close(control[1]);
  Message message;
  std::string reason;
  if (pid < 0 || !receive_message(control[0], message, &reason) || message.kind != Report::held) {
    started.error = pid < 0 ? std::string("output relay: ") + std::strerror(fork_error)
                            : (reason.empty() ? std::string("output relay: it ended at once") : reason);
    close(control[0]);
    if (pid > 0) {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    return started;
  }
  started.pid = pid;
  started.program = message.value;
  started.control_fd = control[0];
  return started;
}

bool release_relayed(Relay& relay) {
  const char go = 1;
  Message message;
  if (send(relay.control_fd, &go, 1, MSG_NOSIGNAL) == 1 && receive_message(relay.control_fd, message, &relay.error) &&
      message.kind == Report::began) {
    return true;
  }
  if (relay.error.empty()) {
    relay.error = "its relay ended before it began";
  }
  close(relay.control_fd);
  relay.control_fd = -1;
  return false;
}

bool read_end_report(Relay& relay, int& wait_status) {
  Message message;
  const bool told = receive_message(relay.control_fd, message) && message.kind == Report::ended;
  close(relay.control_fd);
  relay.control_fd = -1;
  if (told) {
    wait_status = message.value;
  }
  return told;
}
