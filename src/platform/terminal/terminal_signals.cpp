#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

namespace {

volatile sig_atomic_t break_signal = 0;
volatile sig_atomic_t break_signals_received = 0;
volatile sig_atomic_t window_resized = 0;
volatile sig_atomic_t continued = 0;
std::array<int, 2> wake_pipe = {-1, -1};

constexpr std::array<int, 3> break_signals = {SIGINT, SIGTERM, SIGHUP};
// Sent signals whose default ends the process; they end it still, the terminal put back first.
constexpr std::array<int, 11> ending_signals = {SIGQUIT, SIGPIPE,   SIGALRM, SIGUSR1,   SIGUSR2, SIGXCPU,
                                                SIGXFSZ, SIGVTALRM, SIGPROF, SIGSTKFLT, SIGPWR};
constexpr std::array<int, 7> fault_signals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
std::array<struct sigaction, fault_signals.size()> previous_fault_actions{};

int restore_fd = -1;
termios restore_mode{};
std::array<char, 256> reset_text{};
volatile sig_atomic_t reset_length = 0;

// Only what a signal handler may call.
void restore_terminal() {
  if (reset_length > 0) {
    ssize_t ignored = write(STDOUT_FILENO, reset_text.data(), static_cast<size_t>(reset_length));
    (void)ignored;
  }
  if (restore_fd >= 0) {
    tcsetattr(restore_fd, TCSANOW, &restore_mode);
  }
}

void wake_the_wait() {
  const int saved_errno = errno;
  const char byte = 0;
  ssize_t ignored = write(wake_pipe[1], &byte, 1);  // a full pipe wakes the wait already
  (void)ignored;
  errno = saved_errno;
}

void on_window_resize(int /*signal_number*/) {
  window_resized = 1;
  wake_the_wait();
}

void on_continue(int /*signal_number*/) {
  continued = 1;
  wake_the_wait();
}

struct sigaction stop_action {};

// The terminal put back as at any end, the program stopped; after SIGCONT the
// program takes the full screen again (take_continue). curses keeps no
// handler of its own: it would send the terminal type's strings as they
// stand, which another terminal may take otherwise.
void on_stop(int signal_number) {
  const int saved_errno = errno;
  restore_terminal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);  // stops here until continued
  sigaction(signal_number, &stop_action, nullptr);
  errno = saved_errno;
}

// The break reaches the program at its next wait for a key. A program that
// does not wait (busy, or stuck) ends at the second signal, as if unhandled.
void on_break_signal(int signal_number) {
  break_signal = signal_number;
  break_signals_received = break_signals_received + 1;
  if (break_signals_received < 2) {
    wake_the_wait();
    return;
  }
  restore_terminal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void on_ending_signal(int signal_number) {
  restore_terminal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void on_fault(int signal_number, siginfo_t* info, void* /*context*/) {
  restore_terminal();
  // Whoever handled the fault before (the default, or a sanitizer) has it now.
  for (size_t index = 0; index < fault_signals.size(); ++index) {
    if (fault_signals[index] == signal_number) {
      sigaction(signal_number, &previous_fault_actions[index], nullptr);
    }
  }
  // A fault of the code recurs on return and reaches that handler where it
  // happened; a signal that was sent is sent again.
  if (info == nullptr || info->si_code <= 0) {
    raise(signal_number);
  }
}

// A signal ignored from the start (nohup, a background job) stays ignored.
template <size_t count>
void catch_unless_ignored(const std::array<int, count>& signal_numbers, const struct sigaction& action) {
  for (const int signal_number : signal_numbers) {
    struct sigaction inherited {};
    if (sigaction(signal_number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

void install_terminal_signals() {
  if (wake_pipe[0] < 0 && pipe2(wake_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    wake_pipe = {-1, -1};
  }
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for a key must return when the signal comes.
  // SA_NODEFER lets the second signal's raise end the program at once.
  action.sa_flags = SA_NODEFER;
  action.sa_handler = on_break_signal;
  catch_unless_ignored(break_signals, action);
  action.sa_handler = on_ending_signal;
  catch_unless_ignored(ending_signals, action);
  // Installed before curses starts, curses leaves the resize to the program.
  action.sa_handler = on_window_resize;
  action.sa_flags = 0;
  sigaction(SIGWINCH, &action, nullptr);
  // The window may have changed while the program was stopped: SIGWINCH went
  // to whoever had the terminal then.
  action.sa_handler = on_continue;
  sigaction(SIGCONT, &action, nullptr);
  // Before curses starts, so that it installs no handler of its own.
  stop_action = action;
  stop_action.sa_handler = on_stop;
  stop_action.sa_flags = SA_NODEFER;
  catch_unless_ignored(std::array<int, 1>{SIGTSTP}, stop_action);
  action.sa_sigaction = on_fault;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  for (size_t index = 0; index < fault_signals.size(); ++index) {
    sigaction(fault_signals[index], &action, &previous_fault_actions[index]);
  }
}

int signal_wake_fd() { return wake_pipe[0]; }

void clear_signal_wake() {
  char bytes[64];
  while (wake_pipe[0] >= 0 && read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

bool take_window_resize() {
  if (window_resized == 0) {
    return false;
  }
  window_resized = 0;
  return true;
}

bool take_continue() {
  if (continued == 0) {
    return false;
  }
  continued = 0;
  return true;
}

bool break_signal_pending() { return break_signal != 0; }

int break_signal_number() { return break_signal; }

void note_terminal_hangup() { break_signal = SIGHUP; }

void set_fault_restore(int fd, const termios& mode) {
  restore_mode = mode;
  restore_fd = fd;
}

void set_fault_reset_text(std::string_view text) {
  reset_length = 0;
  const size_t length = std::min(text.size(), reset_text.size());
  std::copy_n(text.begin(), length, reset_text.begin());
  reset_length = static_cast<sig_atomic_t>(length);
}

void clear_fault_reset_text() { reset_length = 0; }
