#include "platform/line_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/key_sequence.h"
#include "platform/terminal_signals.h"

namespace {

// Byte-wise input without echo for the length of one wait; the terminal's own
// signals stay on, so Ctrl-C arrives as SIGINT, the break.
class RawInputScope {
 public:
  RawInputScope() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) {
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

}  // namespace

bool LineInput::take_key(bool expired, const KeyDecoderSettings& settings, DosKey& key) {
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

bool LineInput::read_bytes(int timeout_ms) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&input, 1, timeout_ms);
  if (ready <= 0) {
    return true;  // timed out, or a signal came
  }
  char buffer[64];
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  if (count > 0) {
    pending_.append(buffer, static_cast<size_t>(count));
    return true;
  }
  // Nothing to read from a terminal that said it was ready: it hung up.
  return count < 0 && (errno == EINTR || errno == EAGAIN);
}

bool LineInput::poll_key(int timeout_ms, const KeyDecoderSettings& settings, DosKey& key) {
  // A background job that touched the terminal would be stopped (SIGTTIN, SIGTTOU).
  if (isatty(STDIN_FILENO) == 0 || tcgetpgrp(STDIN_FILENO) != getpgrp()) {
    poll(nullptr, 0, std::max(timeout_ms, 0));  // a signal ends the wait early
    return false;
  }
  if (take_key(false, settings, key)) {
    return true;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  const RawInputScope raw_input;
  while (!break_signal_pending()) {
    const auto remaining_ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // An unfinished sequence waits only for the rest of itself.
    const bool waiting_for_rest = !pending_.empty();
    const long long wait_ms = waiting_for_rest ? escape_delay_ms : std::max<long long>(remaining_ms, 0);
    const size_t before = pending_.size();
    if (!read_bytes(static_cast<int>(wait_ms))) {
      note_terminal_hangup();
      return false;
    }
    const bool nothing_came = pending_.size() == before;
    if (take_key(waiting_for_rest && nothing_came, settings, key)) {
      return true;
    }
    if (nothing_came && !waiting_for_rest && Clock::now() >= deadline) {
      return false;
    }
  }
  return false;
}
