#pragma once

#include <cstdint>
#include <string>

// Lets the stamps of scheduled jobs follow a scheduler clock that runs shifted
// from the host's local time.
inline constexpr const char* clock_offset_variable = "VELMAK_CLOCK_OFFSET";

// A hundred years either way; beyond that the value is a mistake, not a shift.
inline constexpr std::int64_t max_clock_offset_seconds = 100LL * 36525 * 864;

struct ClockOffset {
  std::int64_t seconds = 0;
  std::string warning;  // one line, empty when the value was absent or sound
};

// value is the variable's text, or null when it is not set. Accepts an optional
// sign and decimal digits, nothing else.
ClockOffset resolve_clock_offset(const char* value);
