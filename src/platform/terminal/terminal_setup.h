// What the terminal is told around the full screen, beside what curses draws.
// Each works on the curses terminal that is current.
#pragma once

#include <string>

// The terminfo strings that leave the full screen, written by the fault and
// suspension paths as they stand (padding marks left out). A terminal
// without a page of its own for the full screen is cleared instead.
std::string full_screen_reset_text(bool alternate_screen);

// Ctrl-Z suspends as in any other program, while Ctrl-C and Ctrl-\ stay keys
// as in raw mode. Curses keeps the mode for its return from the suspension.
void let_suspend_through();

// The xterm window operation that asks a terminal smaller than 80x25 to grow;
// one that does not know it ignores it. The window never shrinks.
void ask_for_screen_size();

// The terminal's cursor shown or hidden, without the device queries of the
// Linux console's strings (another terminal would answer them as keys).
std::string cursor_visibility_text(bool visible);
// What ends a string that the terminal's colour reset (oc), sent by curses
// at its end, leaves open; nothing when it leaves none.
std::string open_string_end();

// What takes the terminal back into the full screen after a suspension.
std::string full_screen_return_text(bool alternate_screen);

// Whether the terminal has a keypad-transmit mode (smkx).
bool has_keypad_transmit();

// Clears the terminal and puts the cursor home.
void clear_terminal();
