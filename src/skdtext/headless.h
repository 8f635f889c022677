// velmak's libraries run without a screen of their own: the clock is the
// scheduler's, whatever they draw is dropped, and the errors they would show
// are collected for the program to print.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// From now on the errors velmak's libraries show are collected, not drawn.
void collect_errors();
// Installs the headless host and collect_errors; the clock is read
// through the real host from the first reading on.
void start_headless();
// The clock stands at the moment (seconds on the scheduler's clock) until it
// is let go with nullopt: the starts ahead are told as the cycle would reach them.
void pin_headless_clock(std::optional<int64_t> seconds);
// The errors shown since the last call, trailing blanks removed.
std::vector<std::string> take_reported_errors();
