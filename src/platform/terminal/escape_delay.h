// How long a lone ESC waits for the rest of a key, as ncurses programs let
// the ESCDELAY variable say.
#pragma once

// Long enough for a sequence split by an ssh link or a slow terminal.
constexpr int default_escape_delay_ms = 100;
// Beyond this a lone ESC would seem not to work at all.
constexpr int longest_escape_delay_ms = 10000;

// The wait in milliseconds that ESCDELAY's value gives (null: unset); a value
// that is no whole number from 0 to longest_escape_delay_ms gives the default.
int escape_delay_from(const char* value);
