// What the terminal is told around the full screen, beside what curses draws.
// Each works on the curses terminal that is current.
#pragma once

#include <string>

// The terminfo strings that leave the full screen, written by the fault path
// as they stand (padding marks left out). A terminal without a page of its
// own for the full screen is cleared instead.
std::string full_screen_reset_text(bool alternate_screen);

// Ctrl-Z suspends as in any other program, while Ctrl-C and Ctrl-\ stay keys
// as in raw mode. Curses keeps the mode for its return from the suspension.
void let_suspend_through();

// The xterm window operation that asks a terminal smaller than 80x25 to grow;
// one that does not know it ignores it. The window never shrinks.
void ask_for_screen_size();

// Whether the terminal has a keypad-transmit mode (smkx), and turning it on.
bool has_keypad_transmit();
void send_keypad_transmit();

// Clears the terminal and puts the cursor home.
void clear_terminal();
