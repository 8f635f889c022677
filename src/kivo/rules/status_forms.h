// The forms in which "kivo --status" shows moments, waits and texts, and kivo.log
// its texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Whole seconds from now_ms until due_ms, rounded up; 0 once due.
int64_t seconds_until(int64_t due_ms, int64_t now_ms);
// "in 3 h 12 min 5 s", "in 2 d 0 h 1 min 0 s", or "due now" for 0.
std::string time_until_text(int64_t seconds);

// Block and schedule texts are code page 437 bytes: shown in UTF-8, with
// control characters as \xNN so that a line byte stays visible.
std::string shown_text(std::string_view cp437);
// Control characters shown as \xNN, so a line byte of 9 or 10 stays visible;
// those in kept pass as they are, and so do bytes of 80h and above.
std::string printable(std::string_view text, std::string_view kept = {});
