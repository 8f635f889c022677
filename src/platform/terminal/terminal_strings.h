// The terminfo strings curses sends, made safe for terminals that take them
// otherwise than the entry meant: a TERM may name another terminal than the
// one in use (TERM=linux in kitty or st).
#pragma once

#include <string>
#include <string_view>

// The text without device queries (ESC [ c, ESC [ ? ... c), which the Linux
// console's cursor strings use for its cursor shape and other terminals
// answer as a device-attributes request, their reply landing as keys.
std::string without_device_queries(std::string_view text);

// True when the text opens an OSC, DCS, APC, PM or SOS string that it does
// not end (the Linux console's ESC ] R): another terminal would take what
// follows as part of it.
bool leaves_string_open(std::string_view text);
