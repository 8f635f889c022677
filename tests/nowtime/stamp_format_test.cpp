#include "nowtime/stamp_format.h"
#include "stamp_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
  StampMoment moment;
  std::string line;
};

std::string describe(const StampMoment& m) {
  return std::to_string(m.date.year) + "-" + std::to_string(m.date.month) + "-" + std::to_string(m.date.day) + " " +
         std::to_string(m.time.hour) + ":" + std::to_string(m.time.minute) + ":" + std::to_string(m.time.second);
}

TEST(StampFormat, WritesTheTwentySevenBytes) {
  const FormatCase cases[] = {
      {{{2000, 1, 1}, {0, 0, 0}}, "Sat Jan 01 00:00:00 2000"},
      // The day of the month has a leading zero, not a blank.
      {{{2023, 7, 4}, {7, 4, 4}}, "Tue Jul 04 07:04:04 2023"},
      // A week: every day name, Sunday first.
      {{{2023, 1, 1}, {0, 0, 0}}, "Sun Jan 01 00:00:00 2023"},
      {{{2023, 1, 2}, {1, 2, 3}}, "Mon Jan 02 01:02:03 2023"},
      {{{2023, 1, 3}, {10, 20, 30}}, "Tue Jan 03 10:20:30 2023"},
      {{{2023, 1, 4}, {12, 0, 0}}, "Wed Jan 04 12:00:00 2023"},
      {{{2023, 1, 5}, {13, 14, 15}}, "Thu Jan 05 13:14:15 2023"},
      {{{2023, 1, 6}, {22, 33, 44}}, "Fri Jan 06 22:33:44 2023"},
      {{{2023, 1, 7}, {23, 59, 59}}, "Sat Jan 07 23:59:59 2023"},
      // The rest of the year: every month name.
      {{{2023, 2, 28}, {8, 0, 0}}, "Tue Feb 28 08:00:00 2023"},
      {{{2023, 3, 31}, {9, 9, 9}}, "Fri Mar 31 09:09:09 2023"},
      {{{2023, 4, 15}, {18, 45, 0}}, "Sat Apr 15 18:45:00 2023"},
      {{{2023, 5, 20}, {6, 30, 0}}, "Sat May 20 06:30:00 2023"},
      {{{2023, 6, 21}, {12, 34, 56}}, "Wed Jun 21 12:34:56 2023"},
      {{{2023, 8, 9}, {11, 11, 11}}, "Wed Aug 09 11:11:11 2023"},
      {{{2023, 9, 10}, {19, 0, 1}}, "Sun Sep 10 19:00:01 2023"},
      {{{2023, 10, 31}, {20, 20, 20}}, "Tue Oct 31 20:20:20 2023"},
      {{{2023, 11, 11}, {11, 11, 0}}, "Sat Nov 11 11:11:00 2023"},
      {{{2023, 12, 25}, {0, 0, 59}}, "Mon Dec 25 00:00:59 2023"},
      // Years from 2000 on, leap days and the century rule.
      {{{2000, 2, 29}, {12, 0, 0}}, "Tue Feb 29 12:00:00 2000"},
      {{{2001, 1, 1}, {0, 0, 0}}, "Mon Jan 01 00:00:00 2001"},
      {{{2024, 2, 29}, {0, 0, 0}}, "Thu Feb 29 00:00:00 2024"},
      {{{2099, 12, 31}, {23, 59, 59}}, "Thu Dec 31 23:59:59 2099"},
      {{{2100, 3, 1}, {0, 0, 0}}, "Mon Mar 01 00:00:00 2100"},
      {{{9999, 12, 31}, {23, 59, 59}}, "Fri Dec 31 23:59:59 9999"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(describe(c.moment));
    const auto text = format_stamp(c.moment);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(stamp_string(*text), stamp_line(c.line));
  }
}

TEST(StampFormat, RefusesMomentsThatDoNotFitTheColumns) {
  const StampMoment cases[] = {
      {{10000, 1, 1}, {0, 0, 0}},
      {{-1, 12, 31}, {0, 0, 0}},
      {{2023, 0, 1}, {0, 0, 0}},
      {{2023, 13, 1}, {0, 0, 0}},
      {{2023, 1, 0}, {0, 0, 0}},
      {{2023, 2, 29}, {0, 0, 0}},
      {{2100, 2, 29}, {0, 0, 0}},
      {{2023, 4, 31}, {0, 0, 0}},
      {{2023, 1, 1}, {24, 0, 0}},
      {{2023, 1, 1}, {0, 60, 0}},
      {{2023, 1, 1}, {0, 0, 60}},
      {{2023, 1, 1}, {-1, 0, 0}},
      // One byte past 12 and 31, so a narrowing to a byte would not pass them.
      {{2023, 257, 1}, {0, 0, 0}},
      {{2023, 1, 257}, {0, 0, 0}},
  };
  for (const StampMoment& moment : cases) {
    SCOPED_TRACE(describe(moment));
    EXPECT_FALSE(format_stamp(moment).has_value());
  }
}

}  // namespace
