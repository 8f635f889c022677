// Program entry: the mode chosen from the command line, start-up and the single exit.
#pragma once

#include <cstdint>

extern uint16_t normal_cursor_shape_saved;

// main of the scheduler program, after the host is in place. Returns 0.
int velmak_main(int argument_count, char** arguments);
// The start option and the interactive mode; returns 1 (the interactive mode never returns).
int run_interactive(int argument_count, char** arguments);
// The single way out of the interactive mode, also the Ctrl-Break handler.
[[noreturn]] void exit_program();
