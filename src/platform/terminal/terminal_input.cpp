#include "platform/terminal/terminal_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

#include "platform/terminal/key_sequence.h"
#include "platform/terminal/terminal_signals.h"

namespace {

// Byte-wise input without echo for the length of one wait; the terminal's own
// signals stay on, so Ctrl-C arrives as SIGINT, the break.
class RawInputScope {
 public:
  explicit RawInputScope(bool wanted) {
    if (!wanted || tcgetattr(STDIN_FILENO, &saved_) != 0) {
      return;
    }
    termios raw = saved_;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~RawInputScope() {
    if (active_) {
      tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
  }
  RawInputScope(const RawInputScope&) = delete;
  RawInputScope& operator=(const RawInputScope&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

using Clock = std::chrono::steady_clock;

// The time left until deadline, for poll; -1 when there is no deadline.
int remaining_ms(const std::optional<Clock::time_point>& deadline) {
  if (!deadline) {
    return -1;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

// Sleeps until the time is up or a signal comes.
void wait_for_signal(int timeout_ms) {
  pollfd wake{signal_wake_fd(), POLLIN, 0};
  if (poll(&wake, wake.fd >= 0 ? 1 : 0, timeout_ms) > 0) {
    clear_signal_wake();
  }
}

}  // namespace

bool TerminalInput::take_key(bool expired, const KeyDecoderSettings& settings, DosKey& key) {
  while (!pending_.empty()) {
    const KeyMatch match = expired ? expire_key_bytes(pending_, settings) : match_key_bytes(pending_, settings);
    if (match.outcome == KeyMatchOutcome::partial) {
      return false;
    }
    pending_.erase(0, match.length);
    if (match.outcome == KeyMatchOutcome::key) {
      key = match.key;
      return true;
    }
  }
  return false;
}

TerminalInput::ReadOutcome TerminalInput::read_bytes(int timeout_ms) {
  pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
  const int ready = poll(sources, sources[1].fd >= 0 ? 2 : 1, timeout_ms);
  if (ready < 0) {
    return errno == EINTR ? ReadOutcome::interrupted : ReadOutcome::hung_up;
  }
  if (ready == 0) {
    return ReadOutcome::timed_out;
  }
  if ((sources[1].revents & POLLIN) != 0) {
    clear_signal_wake();
    if (sources[0].revents == 0) {
      return ReadOutcome::interrupted;
    }
  }
  char buffer[64];
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  if (count > 0) {
    pending_.append(buffer, static_cast<size_t>(count));
    return ReadOutcome::bytes;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return ReadOutcome::interrupted;
  }
  // Nothing to read from a terminal that said it was ready: it hung up.
  return ReadOutcome::hung_up;
}

bool TerminalInput::wait_key(int timeout_ms, bool line_mode, const KeyDecoderSettings& settings, DosKey& key) {
  std::optional<Clock::time_point> deadline;
  if (timeout_ms >= 0) {
    deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  }
  // A background job that touched the terminal would be stopped (SIGTTIN, SIGTTOU).
  if (isatty(STDIN_FILENO) == 0 || tcgetpgrp(STDIN_FILENO) != getpgrp()) {
    wait_for_signal(timeout_ms);
    return false;
  }
  if (take_key(false, settings, key)) {
    return true;
  }
  const RawInputScope raw_input{line_mode};
  while (!break_signal_pending()) {
    // An unfinished sequence waits only for the rest of itself.
    const bool waiting_for_rest = !pending_.empty();
    const ReadOutcome outcome = read_bytes(waiting_for_rest ? settings.escape_delay_ms : remaining_ms(deadline));
    if (outcome == ReadOutcome::hung_up) {
      note_terminal_hangup();
      return false;
    }
    if (outcome == ReadOutcome::interrupted) {
      return false;
    }
    if (take_key(waiting_for_rest && outcome == ReadOutcome::timed_out, settings, key)) {
      return true;
    }
    if (pending_.empty() && remaining_ms(deadline) == 0) {
      return false;
    }
  }
  return false;
}
