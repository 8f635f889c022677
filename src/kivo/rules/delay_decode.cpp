#include "kivo/rules/delay_decode.h"

std::optional<MinuteDelay> decode_delay(uint32_t delay_ticks) {
  const uint32_t days = delay_ticks / ticks_per_day;
  const uint32_t rest = delay_ticks % ticks_per_day;
  // The second never takes a whole minute off, so rounding up gives the minutes.
  const uint32_t minutes = (rest + ticks_per_minute - 1) / ticks_per_minute;
  if (minutes < 1 || minutes > 1440) {
    return std::nullopt;
  }
  const uint32_t taken = minutes * ticks_per_minute - rest;
  for (int second = 0; second < 60; ++second) {
    if (second_ticks(second) == taken) {
      return MinuteDelay{days, static_cast<int>(minutes), second};
    }
  }
  return std::nullopt;
}

int64_t ticks_to_ms(uint32_t delay_ticks) { return (static_cast<int64_t>(delay_ticks) * 10000 + 91) / 182; }
