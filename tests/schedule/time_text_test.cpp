#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "schedule/time_rules.h"

namespace {

TEST(ReadTimeText, GivesTheHourOnTheTwentyFourHourClock) {
  struct Case {
    const char* text;
    int hour;
    int minute;
  };
  const Case cases[] = {
      {"12:30A", 0, 30},
      {"12:30P", 12, 30},
      {" 1:05P", 13, 5},
      {" 0:15A", 0, 15},
      {" 9:05A", 9, 5},
      {"11:59P", 23, 59},
      {"11:59A", 11, 59},
      {"12:00P", 12, 0},
      // Any one character separates hour and minute.
      {" 9.05A", 9, 5},
      {" 9h05P", 21, 5},
      // Without "A" or "P" the hour stands as read.
      {"13:00 ", 13, 0},
      {"12:00", 12, 0},
      // Only one leading blank is skipped: a second one ends the hour at once.
      {"  9:05A", 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TimeOfDay time = read_time_text(std::string_view(c.text));
    EXPECT_EQ(time.hour, c.hour);
    EXPECT_EQ(time.minute, c.minute);
  }
}

TEST(ReadTimeText, EveryStoredTimeReadsBackAsTheMomentItWasWrittenFor) {
  for (int hour24 = 0; hour24 < 24; ++hour24) {
    for (int minute = 0; minute < 60; ++minute) {
      const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
      char text[start_time_size];
      format_time_text(text, hour12, minute, hour24 < 12 ? 'A' : 'P');
      SCOPED_TRACE(text);
      const TimeOfDay time = read_time_text(text);
      ASSERT_EQ(time.hour, hour24);
      ASSERT_EQ(time.minute, minute);
    }
  }
}

TEST(ReadDateText, ReadsMonthDayAndYearWithAnySeparator) {
  struct Case {
    const char* text;
    StoredDate date;
  };
  const Case cases[] = {
      {"06-15-88", {6, 15, 88}}, {"12/31/99", {12, 31, 99}}, {"01.01.00", {1, 1, 0}},
      {"02-29-26", {2, 29, 26}}, {"1-2-3", {1, 2, 3}},       {"", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const StoredDate date = read_date_text(std::string_view(c.text));
    EXPECT_EQ(date.month, c.date.month);
    EXPECT_EQ(date.day, c.date.day);
    EXPECT_EQ(date.yy, c.date.yy);
  }
}

TEST(ReadFieldText, StaysInsideAFieldThatLostItsTerminator) {
  // A damaged file: every byte of the fields is a digit, none is NUL.
  char time[start_time_size];
  char date[start_date_size];
  std::memset(time, '7', sizeof time);
  std::memset(date, '8', sizeof date);
  EXPECT_EQ(read_time_text(time).hour, 9999);
  EXPECT_EQ(read_date_text(date).month, 9999);
  EXPECT_EQ(field_text(time).size(), sizeof time);
}

TEST(FormatText, WritesTheStoredForms) {
  struct DateCase {
    int month;
    int day;
    int yy;
    const char* text;
  };
  const DateCase dates[] = {
      {6, 15, 88, "06-15-88"},
      {1, 1, 0, "01-01-00"},
      {12, 31, 99, "12-31-99"},
      // The year of CurrentTime counts from 1900: 2026 is 126 and is written as 26.
      {3, 7, 126, "03-07-26"},
      {3, 7, 100, "03-07-00"},
  };
  for (const DateCase& c : dates) {
    SCOPED_TRACE(c.text);
    char text[start_date_size];
    std::memset(text, 'x', sizeof text);
    format_date_text(text, c.month, c.day, c.yy);
    EXPECT_EQ(std::string(text, sizeof text), std::string(c.text, sizeof text));
  }
  struct TimeCase {
    int hour;
    int minute;
    char suffix;
    const char* text;
  };
  const TimeCase times[] = {
      {9, 5, 'A', " 9:05A"},
      {12, 0, 'P', "12:00P"},
      {0, 15, 'A', " 0:15A"},
      {10, 59, 'P', "10:59P"},
  };
  for (const TimeCase& c : times) {
    SCOPED_TRACE(c.text);
    char text[start_time_size];
    std::memset(text, 'x', sizeof text);
    format_time_text(text, c.hour, c.minute, c.suffix);
    EXPECT_EQ(std::string(text, sizeof text), std::string(c.text, sizeof text));
  }
}

}  // namespace
