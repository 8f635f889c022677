// The scheduler program counts its waits in BIOS clock ticks from the second of
// the hand-over; a minute-based wait can be turned back into the minute the
// user meant.
#pragma once

#include <cstdint>
#include <optional>

inline constexpr uint32_t ticks_per_minute = 1092;
// 17FFACh: the BIOS midnight count, not 1440 x 1092.
inline constexpr uint32_t ticks_per_day = 1572780;

// delay_ticks = days x ticks_per_day + minutes x ticks_per_minute - second_ticks(second)
struct MinuteDelay {
  uint32_t days = 0;
  int minutes = 0;  // 1 to 1440
  int second = 0;   // second of the hand-over, 0 to 59
};

// What the scheduler program takes off for the seconds already past in the minute.
constexpr uint32_t second_ticks(int second) { return static_cast<uint32_t>(18 * second + second / 5); }

// The days, minutes and hand-over second a delay was built from; nullopt for a
// delay that no minute-based wait gives (a plain tick count such as one tick).
std::optional<MinuteDelay> decode_delay(uint32_t delay_ticks);

// A plain tick wait in milliseconds (18.2 ticks a second).
int64_t ticks_to_ms(uint32_t delay_ticks);
