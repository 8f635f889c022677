// Start times, start dates and repeat texts of schedule lines, and the calendar
// arithmetic every wait is computed with.
//
// Stored years have two digits: yy 80 to 99 is 1980 to 1999, yy 00 to 79 is 2000
// to 2079. CurrentTime.year counts from 1900 (126 in 2026); years are compared as
// full years only.
#pragma once

#include <cstdint>
#include <string_view>

#include "schedule/schedule_record.h"

struct TimeOfDay {
  int16_t hour = 0;  // 0 to 23
  int16_t minute = 0;
};

struct StoredDate {
  int16_t month = 0;
  int16_t day = 0;
  int16_t yy = 0;  // two digits
};

// " 9:05A" and the like: one leading blank skipped, hour, any one separator,
// minute, suffix. "P" adds 12 to hours other than 12, "A" makes 12 into 0, and any
// other suffix keeps the hour as read. Not for "C": callers test for it first.
TimeOfDay read_time_text(std::string_view text);
// "mm-dd-yy": three decimal numbers, each but the last followed by any one separator.
StoredDate read_date_text(std::string_view text);
// The field forms stay inside a field whose NUL a damaged file has lost.
template <size_t N>
TimeOfDay read_time_text(const char (&field)[N]) {
  return read_time_text(field_text(field));
}
template <size_t N>
StoredDate read_date_text(const char (&field)[N]) {
  return read_date_text(field_text(field));
}

// A damaged file's time past the end of the day (91:30P, 9:75A) names no minute.
constexpr bool names_a_minute(const TimeOfDay& time) { return time.hour <= 23 && time.minute <= 59; }
constexpr int16_t minute_of_day(int hour, int minute) { return static_cast<int16_t>(hour * 60 + minute); }
constexpr int16_t hhmm_of(const TimeOfDay& time) { return static_cast<int16_t>(time.hour * 100 + time.minute); }

int full_year(int yy);
int current_full_year();
// The two digits the program writes for the present year.
int16_t current_two_digit_year();

// Grows by one per calendar day, 1980 to 2079 without gaps; the 31st of a 30-day
// month numbers as the 1st of the next.
int32_t day_number(int month, int day, int yy);
// Day number and minute of day as one count of minutes, so that moments on either
// side of midnight compare as they follow each other.
constexpr int32_t whole_minute(int32_t day, int32_t minute) { return day * 1440 + minute; }
// The start of a line that is not a continue line.
int32_t start_minute(const ScheduleRecord& line);
// The present minute of current_time.
int32_t present_minute();
// day_number of today's date in current_time.
int32_t today_number();
// 0 = Sunday ... 6 = Saturday.
int16_t weekday_of_stored_date(const StoredDate& date);
// Moves the date on by "D" (a day), "W" (a day, then past Saturday and Sunday) or
// a number of days; an empty text leaves it alone. 12-31-99 goes on to 01-01-00.
void advance_date(StoredDate& date, std::string_view how_often);
template <size_t N>
void advance_date(StoredDate& date, const char (&how_often)[N]) {
  advance_date(date, field_text(how_often));
}
// advance_date, unless the next date would leave the years 1980 to 2079:
// 12-31-79 goes on to 01-01-80, which is 1980 again. False then, and the date
// is left as it was.
bool advance_in_window(StoredDate& date, std::string_view how_often);
template <size_t N>
bool advance_in_window(StoredDate& date, const char (&how_often)[N]) {
  return advance_in_window(date, field_text(how_often));
}
// The date is strictly earlier than today's date in CurrentTime.
bool date_is_before_today(int month, int day, int yy);

// "%02d-%02d-%02d", the year taken modulo 100.
void format_date_text(char (&text)[start_date_size], int month, int day, int yy);
// "%2d:%02d%c".
void format_time_text(char (&text)[start_time_size], int hour, int minute, char suffix);
