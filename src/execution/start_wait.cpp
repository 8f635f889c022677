#include "execution/start_wait.h"

#include "common/types.h"
#include "schedule/time_rules.h"

namespace {

// A day is 17FFACh ticks, not 1440 x 1092: the BIOS clock's own day.
constexpr int32_t ticks_per_day = 1572780;
constexpr int32_t ticks_per_minute = 1092;
constexpr int32_t minutes_per_day = 1440;
// k counts the days after tomorrow: 1095 is a start 1096 days ahead.
constexpr int32_t last_day_ahead = 1095;

// k: the start's day number less tomorrow's; lm, nm: the start's and the present minute of day.
uint32_t delay_ticks_for(int32_t k, int32_t lm, int32_t nm) {
  int32_t days = k;
  int32_t minutes = minutes_per_day - nm + lm;
  if (k == -1) {
    days = 0;
    minutes = lm - nm;
  } else if (minutes > minutes_per_day) {
    days = k + 1;
    minutes -= minutes_per_day;
  }
  const int32_t s = current_time.second;
  return static_cast<uint32_t>(days * ticks_per_day + minutes * ticks_per_minute - (18 * s + s / 5));
}

}  // namespace

uint32_t wait_for_start(const ScheduleRecord& line) {
  const int32_t nm = minute_of_day(current_time.hhmm / 100, current_time.hhmm % 100);
  const StoredDate date = read_date_text(line.start_date);
  const TimeOfDay time = read_time_text(line.start_time);
  if (!names_a_minute(time)) {
    return 0;
  }
  const int32_t k = day_number(date.month, date.day, date.yy) - today_number() - 1;
  const int32_t lm = minute_of_day(time.hour, time.minute);
  // The present minute counts as passed.
  if (k >= -1 && (k != -1 || nm < lm) && k <= last_day_ahead) {
    return delay_ticks_for(k, lm, nm);
  }
  return 0;
}
