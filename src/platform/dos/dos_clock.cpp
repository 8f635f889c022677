// Date, time, weekday and country services of the emulated DOS.
#include <chrono>

#include "common/types.h"
#include "platform/dos/dos.h"
#include "platform/host/host.h"

namespace {

// The emulated DOS reports version 5, so the whole DOS 3 country record is used.
constexpr int dos_major_version = 5;

bool is_calendar_date(int year, int month, int day) {
  if (year < 1980 || year > 2099) {
    return false;
  }
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  return month >= 1 && month <= 12 && day >= 1 && date.ok();
}

int weekday(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding());
}

}  // namespace

DosDate get_date() {
  const HostDateTime now = host().now();
  return DosDate{static_cast<uint16_t>(now.year), static_cast<uint16_t>((now.month << 8) | now.day)};
}

DosTime get_time() {
  const HostDateTime now = host().now();
  return DosTime{static_cast<uint16_t>((now.hour << 8) | now.minute),
                 static_cast<uint16_t>((now.second << 8) | now.hundredths)};
}

// The system date is never set: the weekday is computed, with DOS's answer
// for a date it would refuse, which is the weekday of today.
int16_t weekday_of_date(int16_t year, int16_t month, int16_t day) {
  if (is_calendar_date(year, month, day)) {
    return static_cast<int16_t>(weekday(year, month, day));
  }
  const HostDateTime now = host().now();
  return static_cast<int16_t>(weekday(now.year, now.month, now.day));
}

void get_country_info(uint8_t* buffer) {
  if (!host().country_record(buffer)) {
    return;  // a failed call keeps the settings as they were
  }
  if (dos_major_version >= 3) {
    country_settings.date_separator = static_cast<char>(buffer[0x0B]);
    country_settings.time_separator = static_cast<char>(buffer[0x0D]);
    country_settings.clock_24h = buffer[0x11];
  }
  country_settings.date_order = static_cast<int16_t>(buffer[0] | (buffer[1] << 8));
}
