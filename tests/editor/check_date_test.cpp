#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/types.h"
#include "editor/edit_field.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "editor/field_table.h"
#include "editor_fixture.h"
#include "schedule/schedule_table.h"
#include "screen/keyboard.h"

namespace {

constexpr MessageId illegal_date = 44;
constexpr MessageId date_has_passed = 45;
constexpr MessageId date_on_continue_line = 64;

struct Today {
  int year = 2026;
  int month = 12;
  int day = 22;
};

struct DateCase {
  const char* typed;
  Today today;
  int16_t date_order;
  char separator;
  const char* stored;  // nullptr: refused with ILLEGAL DATE
  bool warned;         // the warning for a date that has passed
};

using CheckDateTest = ContinuedLineTest;

TEST_F(CheckDateTest, TypedDatesAreStoredMonthFirst) {
  const Today y2026;
  const DateCase cases[] = {
      {"1/2/89", y2026, 0, '-', "01/02/89", true},
      {"12-25", y2026, 0, '-', "12-25-26", false},
      {"1-2-3", y2026, 0, '-', "01-02-03", true},
      {"1/2-27", y2026, 0, '-', "01/02/27", false},
      {"  7-4-27x", y2026, 0, '-', "07-04-27", false},
      {"2-29-89", y2026, 0, '-', "02-29-89", true},
      {"2-29-27", y2026, 0, '-', "02-29-27", false},
      {"12-22-26", y2026, 0, '-', "12-22-26", false},
      {"12-21-26", y2026, 0, '-', "12-21-26", true},
      {"11-30-26", y2026, 0, '-', "11-30-26", true},
      {"01-01-27", y2026, 0, '-', "01-01-27", false},
      {"01-01-00", {1999, 12, 31}, 0, '-', "01-01-00", false},
      {"12-30-99", {1999, 12, 31}, 0, '-', "12-30-99", true},
      {"12-31-99", {2000, 1, 1}, 0, '-', "12-31-99", true},
      {"1-1", {2000, 1, 1}, 0, '-', "01-01-00", false},
      {"25.12.89", y2026, 1, '.', "12.25.89", true},
      {"25-12", y2026, 1, '.', "12-25-26", false},
      {"25/12/27", y2026, 2, '-', "12/25/27", false},
      {"12.25.27", y2026, 0, '.', "12.25.27", false},
      {"2-30-89", y2026, 0, '-', nullptr, false},
      {"2-0-27", y2026, 0, '-', nullptr, false},
      {"0-5-27", y2026, 0, '-', nullptr, false},
      {"13-1-27", y2026, 0, '-', nullptr, false},
      {"4-31-27", y2026, 0, '-', nullptr, false},
      {"31.4.27", y2026, 1, '.', nullptr, false},
      {"12.25.27", y2026, 0, '-', nullptr, false},
      {"1/2/", y2026, 0, '-', nullptr, false},
      {"1/", y2026, 0, '-', nullptr, false},
      {"1 2 27", y2026, 0, '-', nullptr, false},
      {"123/4/27", y2026, 0, '-', nullptr, false},
      {"1/234/27", y2026, 0, '-', nullptr, false},
      {"/1/2", y2026, 0, '-', nullptr, false},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "' on " + std::to_string(c.today.year) + "-" +
                 std::to_string(c.today.month) + "-" + std::to_string(c.today.day) + ", order " +
                 std::to_string(c.date_order) + ", separator " + c.separator);
    SetUp();
    host.set_clock(HostDateTime{c.today.year, c.today.month, c.today.day, 9, 30, 0, 0});
    // A scripted key is always waiting, so the edit's own waits never read the clock.
    get_key(get_key_refresh_only);
    country_settings.date_order = c.date_order;
    country_settings.date_separator = c.separator;
    const bool refused = c.stored == nullptr;
    const int16_t result = enter_field(field::start_date, 0, c.typed, refused || c.warned ? 1 : 0, refused);
    std::vector<std::string> expected_errors;
    if (refused || c.warned) {
      expected_errors.push_back(error_line(refused ? illegal_date : date_has_passed));
    }
    EXPECT_EQ(host.texts_seen(), expected_errors);
    EXPECT_EQ(std::string(schedule_table.lines[0].start_date), refused ? "06-15-27" : c.stored);
    EXPECT_EQ(result, refused ? edit_result::abandoned : edit_result::stored);
    EXPECT_EQ(editor.changes_made, refused ? 0 : 1);
    EXPECT_EQ(host.keys_left(), 0u);
  }
}

TEST_F(CheckDateTest, ADateOnAContinueLineEndsTheEditAndStoresNothing) {
  EXPECT_EQ(enter_field(field::start_date, 1, "1-2-27", 1, false), edit_result::stored);
  EXPECT_EQ(host.texts_seen(), std::vector<std::string>{error_line(date_on_continue_line)});
  EXPECT_EQ(std::string(schedule_table.lines[1].start_date, 9), std::string(9, '\0'));
  EXPECT_EQ(editor.changes_made, 0);
}

struct DayCase {
  int month;
  int day;
  int16_t month_result;
  int16_t day_result;
};

TEST(ValidDayTest, MonthsHaveTheirLengthsAndFebruaryAlways29) {
  const DayCase cases[] = {{1, 31, 0, 0},  {1, 32, 0, -1}, {2, 29, 0, 0},  {2, 30, 0, -1}, {4, 30, 0, 0},
                           {4, 31, 0, -1}, {6, 31, 0, -1}, {7, 31, 0, 0},  {9, 31, 0, -1}, {11, 31, 0, -1},
                           {12, 31, 0, 0}, {3, 0, 0, -1},  {0, 1, -1, -1}, {13, 1, -1, -1}};
  for (const DayCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
    EXPECT_EQ(valid_month(c.month), c.month_result);
    EXPECT_EQ(valid_day(c.month, c.day), c.day_result);
  }
}

}  // namespace
