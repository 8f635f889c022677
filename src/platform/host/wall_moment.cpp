#include "platform/host/wall_moment.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

namespace {

using std::chrono::sys_days;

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

WallMinute wall_minute_of(int64_t seconds) {
  const std::tm fields = local_fields(seconds);
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min};
}

int local_second_of(int64_t seconds) { return std::min(local_fields(seconds).tm_sec, 59); }

HostDateTime local_reading(int64_t seconds, int hundredths) {
  const std::tm local = local_fields(seconds);
  return HostDateTime{local.tm_year + 1900, local.tm_mon + 1,           local.tm_mday, local.tm_hour,
                      local.tm_min,         std::min(local.tm_sec, 59), hundredths};
}
