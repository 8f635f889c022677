// Console routines of the run time (INT 21h AH=0Bh, 08h, 06h) and the break hook.
#pragma once

#include <cstdint>

// INT 21h AH=0Bh: 1 when a key is waiting, without waiting for one. A break
// typed before runs the handler.
int16_t console_key_waiting();
// The same, but waits at most timeout_ms for a key, the screen shown first;
// a signal or a change of the terminal's size ends the wait early. An idle
// program sleeps here instead of polling.
int16_t console_wait_key(int timeout_ms);
// INT 21h AH=08h: one key without echo; an extended key gives 0, then its scan code.
int16_t console_read_key();
// INT 21h AH=06h: writes one character teletype fashion; 10 is written as 13, 10.
void console_write_char(uint8_t character);

using BreakHandler = void (*)();
// Flag non-zero: saves the INT 23h vector and installs handler. Flag 0: restores it.
void set_break_handler(int16_t flag, BreakHandler handler = nullptr);
// Runs the installed break handler, as DOS does on Ctrl-C inside a console call.
void raise_break();
// Drops any keys already decoded; for tests.
void console_reset();
