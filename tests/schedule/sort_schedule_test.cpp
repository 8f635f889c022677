#include "schedule/sort_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/types.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"
#include "schedule_lines.h"

namespace {

struct SortCase {
  const char* what;
  CurrentTime now;
  std::vector<ScheduleRecord> lines;
  std::vector<int16_t> order;
};

std::vector<int16_t> sorted_order(const SortCase& c) {
  clear_schedule_storage();
  for (size_t i = 0; i < c.lines.size(); ++i) {
    schedule_table.lines[i] = c.lines[i];
  }
  schedule_table.line_count = static_cast<int16_t>(c.lines.size());
  for (int16_t& entry : schedule_table.line_order) {
    entry = -1;
  }
  current_time = c.now;
  sort_schedule();
  current_time = CurrentTime{};
  return std::vector<int16_t>(schedule_table.line_order, schedule_table.line_order + c.lines.size());
}

TEST(SortSchedule, PutsLinesInStartOrder) {
  const CurrentTime noon_june_15 = moment(2026, 6, 15, 12, 0);
  const SortCase cases[] = {
      {"on a day to come, 12:30A (00:30) comes before 12:00P",
       noon_june_15,
       {make_line("12:00P", "06-20-26"), make_line("12:30A", "06-20-26")},
       {1, 0}},
      {"dates first, then times",
       noon_june_15,
       {make_line(" 1:00A", "06-21-26"), make_line("11:00P", "06-20-26"), make_line(" 9:00A", "07-01-26")},
       {1, 0, 2}},
      {"equal starts keep their table order",
       noon_june_15,
       {make_line(" 9:00A", "06-20-26"), make_line(" 8:00A", "06-20-26"), make_line(" 9:00A", "06-20-26"),
        make_line(" 9:00A", "06-20-26")},
       {1, 0, 2, 3}},
      {"continue lines stay under their line, in their order",
       noon_june_15,
       {make_line("10:00A", "06-20-26"), continue_line(), make_line(" 9:00A", "06-20-26"), continue_line(),
        continue_line()},
       {2, 3, 4, 0, 1}},
      {"a passed start goes after every start to come, whatever its date",
       noon_june_15,
       {make_line(" 9:00A", "01-01-26"), make_line(" 9:00A", "12-31-79"), make_line(" 9:00A", "06-16-26")},
       {2, 1, 0}},
      {"a start exactly now has passed",
       noon_june_15,
       {make_line("12:00P", "06-15-26"), make_line("12:01P", "06-15-26")},
       {1, 0}},
      {"passed starts keep their own date order, 1999 before 2000",
       noon_june_15,
       {make_line(" 9:00A", "01-01-00"), make_line(" 9:00A", "06-15-26"), make_line(" 9:00A", "12-31-99"),
        make_line(" 9:00A", "01-01-27")},
       {3, 2, 0, 1}},
      {"a passed line takes its continue lines along",
       noon_june_15,
       {make_line(" 9:00A", "06-15-26"), continue_line(), make_line(" 1:00P", "06-15-26")},
       {2, 0, 1}},
      {"starts before now and now itself have passed",
       moment(2026, 6, 15, 10, 30),
       {make_line("10:00A", "06-15-26"), make_line("10:15A", "06-15-26"), make_line("10:45A", "06-15-26")},
       {2, 0, 1}},
      {"continue lines with no line above them go last, in table order",
       noon_june_15,
       {continue_line(), continue_line(), make_line(" 9:00A", "06-20-26"), continue_line()},
       {2, 3, 0, 1}},
      {"only continue lines", noon_june_15, {continue_line(), continue_line()}, {0, 1}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sorted_order(c), c.order);
  }
}

// After a line ran, the moment it began decides what has passed, whatever the
// clock says now and on whichever side of midnight.
TEST(SortSchedule, FromTheStartOfTheLineThatRan) {
  struct Case {
    const char* what;
    ScheduleRecord ran;  // its start is the reference
    std::vector<ScheduleRecord> lines;
    std::vector<int16_t> order;
  };
  ScheduleRecord ran_once = make_line("10:00A", "06-15-26");
  ran_once.run_mark = RunMark::has_run;
  const Case cases[] = {
      {"lines due while it ran come first; earlier ones and the line that ran have passed",
       ran_once,
       {ran_once, make_line("10:15A", "06-15-26"), make_line("10:45A", "06-15-26"), make_line(" 9:45A", "06-15-26")},
       {1, 2, 3, 0}},
      {"a line due after midnight comes before the daily line moved to the next evening",
       make_line("11:59P", "06-15-26"),
       {make_line("11:59P", "06-16-26", "D"), make_line("12:01A", "06-16-26")},
       {1, 0}},
      {"a line due the same minute that has not run is still to come",
       make_line("10:00A", "06-15-26"),
       {make_line("10:00A", "06-16-26", "D"), make_line("10:00A", "06-15-26", "D")},
       {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_schedule_storage();
    for (size_t i = 0; i < c.lines.size(); ++i) {
      schedule_table.lines[i] = c.lines[i];
    }
    schedule_table.line_count = static_cast<int16_t>(c.lines.size());
    sort_schedule_from(start_minute(c.ran));
    EXPECT_EQ(std::vector<int16_t>(schedule_table.line_order, schedule_table.line_order + c.lines.size()), c.order);
  }
}

TEST(SortSchedule, LeavesTheTableAloneAndAnEmptyScheduleUnordered) {
  const SortCase no_lines{"no lines", moment(2026, 6, 15, 12, 0), {}, {}};
  EXPECT_TRUE(sorted_order(no_lines).empty());
  EXPECT_EQ(schedule_table.line_order[0], -1);

  const SortCase two{"two lines",
                     moment(2026, 6, 15, 12, 0),
                     {make_line(" 9:00P", "06-20-26"), make_line(" 8:00P", "06-20-26")},
                     {1, 0}};
  EXPECT_EQ(sorted_order(two), two.order);
  EXPECT_EQ(std::string(schedule_table.lines[0].start_time), " 9:00P");
}

}  // namespace
