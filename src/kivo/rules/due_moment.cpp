#include "kivo/rules/due_moment.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

std::tm local_fields(int64_t seconds) {
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm fields{};
  localtime_r(&moment, &fields);
  return fields;
}

sys_days date_of(const std::tm& fields) {
  return sys_days{std::chrono::year{fields.tm_year + 1900} / static_cast<unsigned>(fields.tm_mon + 1) /
                  static_cast<unsigned>(fields.tm_mday)};
}

std::tm fields_of(const WallMinute& minute) {
  std::tm fields{};
  fields.tm_year = minute.year - 1900;
  fields.tm_mon = minute.month - 1;
  fields.tm_mday = minute.day;
  fields.tm_hour = minute.hour;
  fields.tm_min = minute.minute;
  return fields;
}

// The local clock reading as a count of seconds, for comparing readings.
int64_t reading_seconds(const std::tm& fields) {
  return static_cast<int64_t>(date_of(fields).time_since_epoch().count()) * 86400 + fields.tm_hour * 3600 +
         fields.tm_min * 60 + fields.tm_sec;
}

// mktime with daylight saving taken as given (0 or 1).
int64_t make_local(const WallMinute& minute, int is_dst) {
  std::tm fields = fields_of(minute);
  fields.tm_isdst = is_dst;
  return static_cast<int64_t>(std::mktime(&fields));
}

}  // namespace

int64_t handover_moment(int64_t notice_seconds, int handover_second) {
  const int notice_second = std::min(local_fields(notice_seconds).tm_sec, 59);
  return notice_seconds - (notice_second - handover_second + 60) % 60;
}

int64_t local_moment(const WallMinute& minute, int64_t not_before_seconds) {
  const int64_t wanted = reading_seconds(fields_of(minute));
  const int64_t as_standard = make_local(minute, 0);
  const int64_t as_summer = make_local(minute, 1);
  std::optional<int64_t> earliest;
  for (const int64_t candidate : {as_standard, as_summer}) {
    if (reading_seconds(local_fields(candidate)) == wanted && candidate >= not_before_seconds &&
        (!earliest || candidate < *earliest)) {
      earliest = candidate;
    }
  }
  if (earliest) {
    return *earliest;
  }
  // Skipped minute: the two readings lie on either side of the jump.
  int64_t before = std::min(as_standard, as_summer);
  int64_t after = std::max(as_standard, as_summer);
  if (reading_seconds(local_fields(before)) >= wanted) {
    return before;
  }
  while (after - before > 1) {
    const int64_t middle = before + (after - before) / 2;
    if (reading_seconds(local_fields(middle)) >= wanted) {
      after = middle;
    } else {
      before = middle;
    }
  }
  return after;
}

int64_t minute_delay_due(int64_t handover_seconds, const MinuteDelay& delay) {
  const std::tm start = local_fields(handover_seconds);
  const int minute_of_day = start.tm_hour * 60 + start.tm_min + delay.minutes;
  const year_month_day date{date_of(start) + std::chrono::days{delay.days + minute_of_day / 1440}};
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
