// Program entry: the mode chosen from the command line, start-up and the single exit.
#pragma once

// main of the scheduler program, after the host is in place. Returns the exit
// status: 1 when what was asked for could not be done.
int velmak_main(int argument_count, char** arguments);
// The start option and the interactive mode; returns the exit status (the
// interactive mode itself never returns).
int run_interactive(int argument_count, char** arguments);
// The single way out of the interactive mode, also the Ctrl-Break handler.
[[noreturn]] void exit_program();
