// The scheduler's clock may run shifted from the host's local time, so that a
// schedule can be tried out without waiting for the hour it names.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* clock_offset_name = "VELMAK_CLOCK_OFFSET";

struct ParsedClockOffset {
  int64_t seconds = 0;
  std::string warning;  // one line when the value was malformed
};

// The variable's value (null when unset): signed whole seconds, at most a
// hundred years either way. Anything else is ignored with a warning.
ParsedClockOffset parse_clock_offset(const char* value);
