#include "kivo/rules/due_moment.h"

#include <chrono>
#include <optional>

#include "platform/host/wall_moment.h"

int64_t handover_moment(int64_t notice_seconds, int handover_second) {
  const int notice_second = local_second_of(notice_seconds);
  return notice_seconds - (notice_second - handover_second + 60) % 60;
}

int64_t minute_delay_due(int64_t handover_seconds, const MinuteDelay& delay) {
  const WallMinute start = wall_minute_of(handover_seconds);
  const int minute_of_day = start.hour * 60 + start.minute + delay.minutes;
  const std::chrono::sys_days start_day{std::chrono::year{start.year} / static_cast<unsigned>(start.month) /
                                        static_cast<unsigned>(start.day)};
  const std::chrono::year_month_day date{start_day + std::chrono::days{delay.days + minute_of_day / 1440}};
  return local_moment({static_cast<int>(date.year()), static_cast<int>(unsigned{date.month()}),
                       static_cast<int>(unsigned{date.day()}), minute_of_day % 1440 / 60, minute_of_day % 60},
                      handover_seconds);
}

int64_t due_moment_ms(uint32_t delay_ticks, int64_t notice_ms) {
  const std::optional<MinuteDelay> delay = decode_delay(delay_ticks);
  if (!delay) {
    return notice_ms + ticks_to_ms(delay_ticks);
  }
  const int64_t notice_seconds = notice_ms / 1000;
  return minute_delay_due(handover_moment(notice_seconds, delay->second), *delay) * 1000;
}
