// Day numbers, month lengths and the repeat rules over the 1980-2079 window.
#include "common/types.h"
#include "platform/dos/dos.h"
#include "schedule/decimal_text.h"
#include "schedule/time_rules.h"

namespace {

constexpr int month_lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int first_full_year = 1980;

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Out-of-range months come only from damaged files; they count as 31 days.
int month_length(int month, int year) {
  if (month < 1 || month > 12) {
    return 31;
  }
  return (month == 2 && is_leap(year)) ? 29 : month_lengths[month - 1];
}

// Days from 1 January of year 1 (proleptic Gregorian) to 1 January of year.
int32_t days_before_year(int year) {
  const int32_t previous = year - 1;
  return 365 * previous + previous / 4 - previous / 100 + previous / 400;
}

int32_t days_before_month(int month, int year) {
  int32_t days = 0;
  for (int m = 1; m < month && m <= 12; ++m) {
    days += month_lengths[m - 1];
  }
  return (month > 2 && is_leap(year)) ? days + 1 : days;
}

}  // namespace

int full_year(int yy) {
  const int two_digits = ((yy % 100) + 100) % 100;
  return two_digits >= 80 ? 1900 + two_digits : 2000 + two_digits;
}

int current_full_year() { return 1900 + current_time.year; }

int16_t current_two_digit_year() { return static_cast<int16_t>(current_time.year % 100); }

int32_t day_number(int month, int day, int yy) {
  const int year = full_year(yy);
  return days_before_year(year) - days_before_year(first_full_year) + days_before_month(month, year) + day;
}

int32_t start_minute(const ScheduleRecord& line) {
  const StoredDate date = read_date_text(line.start_date);
  const TimeOfDay time = read_time_text(line.start_time);
  return whole_minute(day_number(date.month, date.day, date.yy), minute_of_day(time.hour, time.minute));
}

int32_t today_number() { return day_number(current_time.month, current_time.day, current_two_digit_year()); }

int32_t present_minute() {
  return whole_minute(today_number(), minute_of_day(current_time.hhmm / 100, current_time.hhmm % 100));
}

int16_t weekday_of_stored_date(const StoredDate& date) {
  return weekday_of_date(static_cast<int16_t>(full_year(date.yy)), date.month, date.day);
}

void advance_date(StoredDate& date, std::string_view how_often) {
  if (how_often.empty()) {
    return;
  }
  const char rule = how_often[0];
  int step = 1;
  if (rule != 'D' && rule != 'W') {
    size_t place = 0;
    step = read_decimal(how_often, place);
  }
  for (;;) {
    int day = date.day + step;
    int month = date.month;
    int yy = date.yy;
    while (day > month_length(month, full_year(yy))) {
      day -= month_length(month, full_year(yy));
      ++month;
      if (month > 12) {
        month = 1;
        yy = (yy + 1) % 100;
      }
    }
    date = {static_cast<int16_t>(month), static_cast<int16_t>(day), static_cast<int16_t>(yy)};
    if (rule != 'W') {
      return;
    }
    const int16_t weekday = weekday_of_stored_date(date);
    if (weekday != 0 && weekday != 6) {
      return;
    }
    step = 1;
  }
}

bool advance_in_window(StoredDate& date, std::string_view how_often) {
  StoredDate next = date;
  advance_date(next, how_often);
  if (day_number(next.month, next.day, next.yy) <= day_number(date.month, date.day, date.yy)) {
    return false;
  }
  date = next;
  return true;
}

bool date_is_before_today(int month, int day, int yy) {
  const int year = full_year(yy);
  if (year != current_full_year()) {
    return year < current_full_year();
  }
  if (month != current_time.month) {
    return month < current_time.month;
  }
  return day < current_time.day;
}
