#pragma once

#include <array>
#include <optional>

// One reading of the DOS clock, as INT 21h AH=2Ah and AH=2Ch return it.
struct StampDate {
  int year = 0;   // full year, e.g. 2000
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31

  friend bool operator==(const StampDate&, const StampDate&) = default;
};

struct StampTime {
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 59
};

struct StampMoment {
  StampDate date;
  StampTime time;
};

inline constexpr int stamp_size = 27;
using StampText = std::array<char, stamp_size>;

// CR LF, "Sat Jan 01 00:00:00 2000", LF. Empty when a field would not fit its
// columns (no such date, a year beyond four digits), so no short or long stamp is
// ever written.
std::optional<StampText> format_stamp(const StampMoment& moment);
