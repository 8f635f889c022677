// Signals that must end the program through its break handler, and the
// terminal's restoration when the program dies on a fault.
#pragma once

#include <termios.h>

#include <string_view>

// SIGINT, SIGTERM and SIGHUP set a flag that stays set: the program is to end
// (unless the signal was ignored when the program started). A second one ends
// the process at once, the terminal put back first.
// Other signals that end the process (SIGQUIT, SIGPIPE, SIGUSR1, ...) and faults
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, ...) put the terminal back first,
// and so does SIGTSTP (Ctrl-Z) before the program stops.
void install_terminal_signals();

// The break signals and a change of the terminal's size (SIGWINCH) write a
// byte to a pipe whose reading end this gives, so a wait on the terminal that
// polls it ends even when the signal came just before the wait began.
int signal_wake_fd();
void clear_signal_wake();
// True once after each change of the terminal's size.
bool take_window_resize();
// True once after the program was continued (SIGCONT), which wakes the wait too.
bool take_continue();

// True once a terminating signal came, or the terminal hung up.
bool break_signal_pending();
// The terminating signal that came (SIGHUP for a hang-up), 0 when none.
int break_signal_number();
void note_terminal_hangup();

// What a fault puts back: the terminal mode of fd and the bytes that leave
// the full screen. Kept in fixed storage, since the handler may not allocate.
void set_fault_restore(int fd, const termios& mode);
void set_fault_reset_text(std::string_view text);
void clear_fault_reset_text();
