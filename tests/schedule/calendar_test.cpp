#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "schedule/time_rules.h"
#include "schedule_lines.h"

namespace {

std::string show(const StoredDate& date) {
  char text[start_date_size];
  format_date_text(text, date.month, date.day, date.yy);
  return text;
}

TEST(AdvanceDate, FollowsTheRepeatRule) {
  struct Case {
    StoredDate from;
    const char* how_often;
    const char* expected;
  };
  const Case cases[] = {
      // Year ends, the last one of the two-digit years included.
      {{12, 31, 89}, "D", "01-01-90"},
      {{12, 31, 99}, "D", "01-01-00"},
      {{12, 31, 26}, "D", "01-01-27"},
      // February of leap and common years; 2000 is a leap year.
      {{2, 28, 88}, "D", "02-29-88"},
      {{2, 28, 89}, "D", "03-01-89"},
      {{2, 28, 0}, "D", "02-29-00"},
      {{2, 28, 26}, "D", "03-01-26"},
      {{2, 29, 28}, "D", "03-01-28"},
      {{1, 31, 88}, "31", "03-02-88"},
      {{1, 31, 89}, "31", "03-03-89"},
      {{1, 31, 0}, "31", "03-02-00"},
      {{4, 30, 26}, "01", "05-01-26"},
      {{12, 15, 99}, "20", "01-04-00"},
      // Weekdays: from Friday and Saturday on to Monday, across a month and a year end.
      {{1, 9, 26}, "W", "01-12-26"},
      {{1, 10, 26}, "W", "01-12-26"},
      {{1, 11, 26}, "W", "01-12-26"},
      {{2, 27, 26}, "W", "03-02-26"},
      {{12, 31, 99}, "W", "01-03-00"},
      {{2, 25, 0}, "W", "02-28-00"},
      {{1, 8, 26}, "W", "01-09-26"},
      // Only the first character of "D" and "W" counts; a second one may follow.
      {{6, 15, 88}, "DX", "06-16-88"},
      // No repetition: the date stays.
      {{6, 15, 88}, "", "06-15-88"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.from) + " by \"" + c.how_often + "\"");
    StoredDate date = c.from;
    advance_date(date, std::string_view(c.how_often));
    EXPECT_EQ(show(date), c.expected);
  }
}

TEST(DayNumber, DifferencesAreDaysAcrossLeapYearsAndTheCentury) {
  struct Case {
    StoredDate later;
    StoredDate earlier;
    int32_t days;
  };
  const Case cases[] = {
      {{3, 1, 88}, {2, 28, 88}, 2},
      {{3, 1, 89}, {2, 28, 89}, 1},
      {{3, 1, 0}, {2, 28, 0}, 2},
      // 1980 numbers like every other year.
      {{1, 1, 81}, {12, 31, 80}, 1},
      {{3, 1, 80}, {2, 28, 80}, 2},
      {{1, 1, 0}, {12, 31, 99}, 1},
      {{1, 1, 27}, {1, 1, 26}, 365},
      {{1, 1, 29}, {1, 1, 28}, 366},
      {{12, 31, 79}, {1, 1, 80}, 36524},
      // Any day of the month counts on: the 31st of April is the 1st of May.
      {{4, 31, 88}, {5, 1, 88}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.later) + " - " + show(c.earlier));
    EXPECT_EQ(
        day_number(c.later.month, c.later.day, c.later.yy) - day_number(c.earlier.month, c.earlier.day, c.earlier.yy),
        c.days);
  }
}

TEST(FullYear, TwoDigitYearsLieBetween1980And2079) {
  const int cases[][2] = {{80, 1980}, {99, 1999}, {0, 2000}, {26, 2026}, {79, 2079}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(full_year(c[0]), c[1]);
  }
}

TEST(DateIsBeforeToday, ComparesFullDates) {
  struct Case {
    StoredDate date;
    bool before;
  };
  const Case cases[] = {
      {{6, 14, 26}, true},
      {{6, 15, 26}, false},
      {{6, 16, 26}, false},
      // An earlier month with a later day is still earlier.
      {{3, 20, 26}, true},
      {{5, 31, 26}, true},
      {{7, 1, 26}, false},
      {{12, 31, 25}, true},
      {{1, 1, 27}, false},
      // 99 is 1999, long past; 79 is 2079, still to come.
      {{12, 31, 99}, true},
      {{1, 1, 0}, true},
      {{1, 1, 79}, false},
  };
  current_time = moment(2026, 6, 15, 9, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.date));
    EXPECT_EQ(date_is_before_today(c.date.month, c.date.day, c.date.yy), c.before);
  }
  current_time = CurrentTime{};
}

TEST(CurrentYear, IsWrittenWithItsLastTwoDigits) {
  const int cases[][2] = {{1999, 99}, {2000, 0}, {2026, 26}, {2079, 79}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    current_time = moment(c[0], 1, 1, 0, 0);
    EXPECT_EQ(current_two_digit_year(), c[1]);
    EXPECT_EQ(current_full_year(), c[0]);
  }
  current_time = CurrentTime{};
}

// Every date of the window against the C++ calendar.
TEST(CalendarProperty, AgreesWithTheCivilCalendarFrom1980To2079) {
  using namespace std::chrono;
  const sys_days first = sys_days{1980y / January / 1};
  const sys_days last = sys_days{2079y / December / 31};
  const int32_t first_number = day_number(1, 1, 80);
  for (sys_days day = first; day <= last; day += days{1}) {
    const year_month_day ymd{day};
    const StoredDate date{static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
                          static_cast<int16_t>(static_cast<unsigned>(ymd.day())),
                          static_cast<int16_t>(static_cast<int>(ymd.year()) % 100)};
    SCOPED_TRACE(show(date));
    ASSERT_EQ(day_number(date.month, date.day, date.yy) - first_number, (day - first).count());
    const unsigned weekday = weekday_of_stored_date(date);
    ASSERT_EQ(weekday, std::chrono::weekday{day}.c_encoding());

    for (int step = 1; step <= 31 && day + days{step} <= last; ++step) {
      const std::string how_often = std::string(1, static_cast<char>('0' + step / 10)) + char('0' + step % 10);
      StoredDate advanced = date;
      advance_date(advanced, std::string_view(how_often));
      const year_month_day expected{day + days{step}};
      ASSERT_EQ(advanced.month, static_cast<int>(static_cast<unsigned>(expected.month()))) << how_often;
      ASSERT_EQ(advanced.day, static_cast<int>(static_cast<unsigned>(expected.day()))) << how_often;
      ASSERT_EQ(full_year(advanced.yy), static_cast<int>(expected.year())) << how_often;
    }

    if (day + days{3} <= last) {
      sys_days next_weekday = day + days{1};
      while (std::chrono::weekday{next_weekday} == Saturday || std::chrono::weekday{next_weekday} == Sunday) {
        next_weekday += days{1};
      }
      StoredDate advanced = date;
      advance_date(advanced, std::string_view("W"));
      ASSERT_EQ(day_number(advanced.month, advanced.day, advanced.yy) - first_number, (next_weekday - first).count());
    }
  }
}

}  // namespace
