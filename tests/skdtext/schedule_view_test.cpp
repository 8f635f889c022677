// A .SKD file shown as text: a damaged one reported line by line, and the
// next start as a start made now would hand it over.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "schedule/schedule_table.h"
#include "skdtext_fixture.h"
#include "support/scratch.h"

namespace {

// WEEK.SKD of one sound line, then the bytes changed at an offset of the file.
struct Damage {
  const char* what;
  size_t offset;  // 0: the bytes replace the whole file
  std::string bytes;
  std::string err;
};

TEST_F(SkdtextTest, ADamagedScheduleIsReportedAndNothingIsPrinted) {
  put_daily_line(0, " 9:05A");
  write_week_from_table();
  const std::string sound = week_bytes();
  const std::string line = sound.substr(150);
  const std::vector<Damage> cases = {
      {"another file's header", 0, "DAY     .SKD", "FILE NOT IN THE CORRECT FORMAT"},
      {"a cut-off record", 299, "", "its last record is cut short (299 bytes)"},
      {"eleven lines", 300, line + line + line + line + line + line + line + line + line + line,
       "it holds 11 lines, more than ten"},
      {"no program type", 150, std::string(1, '\x07'), "line 1: its program type is none of .COM, .EXE and .BAT"},
      {"a run mark of 1", 151, std::string(1, '\x01'), "line 1: its run mark is neither due nor ran"},
      {"an unterminated command", 152, std::string(129, 'A'), "line 1: a field runs past its end"},
      {"a control character in the command", 154, "\t", "line 1: its command is no program path"},
      {"a time past the day", 150 + 131, "91:30P", "line 1: its start time is no time"},
      {"a continue line first", 150 + 131, std::string("C\0\0\0\0\0\0", 7), "line 1: its start time is no time"},
      {"the 30th of February", 150 + 138, "02-30-27", "line 1: its start date is no date"},
      {"a repeat of 32 days", 150 + 147, "32", "line 1: its repeat is none of D, W and 1 to 31 days"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = sound;
    if (c.offset == 0) {
      bytes.replace(0, c.bytes.size(), c.bytes);
    } else {
      bytes.resize(std::max(bytes.size(), c.offset + c.bytes.size()));
      bytes.replace(c.offset, c.bytes.size(), c.bytes);
      bytes.resize(c.bytes.empty() ? c.offset : bytes.size());
    }
    drive.write_file("WEEK.SKD", bytes);
    const Printed shown = print_week(c.offset % 2 == 1);
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.out, "");
    EXPECT_EQ(shown.err, "skdtext: WEEK.SKD: " + c.err + "\n");
  }
}

struct NextCase {
  const char* what;
  std::vector<std::vector<std::string>> lines;  // time, date, how often
  std::string next;                             // the comment line
};

TEST_F(SkdtextTest, TheNextStartIsTheOneAStartNowWouldHandOver) {
  const ScopedVariable zone("TZ", "UTC0");
  tzset();
  // The clock stands at 9:30:00 AM on 12-22-26.
  const std::vector<NextCase> cases = {
      {"a passed daily start moves on a day, before a later start",
       {{" 9:00A", "12-20-26", "D"}, {" 8:00A", "12-24-26", ""}},
       "# next: line 1 at 2026-12-23T09:00:00+00:00"},
      {"a passed start that does not repeat",
       {{" 9:00A", "12-20-26", ""}},
       "# next: none, Schedule not started, check top time and date"},
      {"the present minute has passed",
       {{" 9:30A", "12-22-26", ""}},
       "# next: none, Schedule not started, check top time and date"},
      {"1096 days ahead", {{" 9:00A", "12-22-29", ""}}, "# next: line 1 at 2029-12-22T09:00:00+00:00"},
      {"1097 days ahead", {{" 9:00A", "12-23-29", ""}}, "# next: none, Schedule not started, check top time and date"},
      {"no lines", {}, "# next: none, THE SCHEDULE HAS NO LINES"},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(c.what);
    schedule_table = ScheduleTable{};
    for (size_t i = 0; i < c.lines.size(); ++i) {
      put_line(static_cast<int>(i), "C:\\HELLO", c.lines[i][0], c.lines[i][1], c.lines[i][2], ProgramType::com);
    }
    write_week_from_table();
    const std::string before = week_bytes();
    const Printed shown = print_week();
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.substr(shown.out.find('\n') + 1, c.next.size() + 1), c.next + "\n");
    EXPECT_EQ(week_bytes(), before) << "looking moves nothing in the file";
  }
}

TEST_F(SkdtextTest, JsonHoldsTheLinesAndTheSecondsUntilTheNextStart) {
  const ScopedVariable zone("TZ", "UTC0");
  tzset();
  put_line(0, "C:\\HELLO \"A\\B\"", "10:00A", "12-22-26", "", ProgramType::com);
  put_line(1, "C:\\JOBS\\RUN", "C", "", "", ProgramType::bat);
  schedule_table.lines[1].run_mark = RunMark::has_run;
  write_week_from_table();
  EXPECT_EQ(print_week(true).out,
            "{\"schedule\":\"WEEK.SKD\",\"lines\":["
            "{\"line\":1,\"command\":\"C:\\\\HELLO \\\"A\\\\B\\\"\",\"type\":\"COM\",\"start_time\":\"10:00A\","
            "\"start_date\":\"12-22-26\",\"how_often\":\"\",\"run_mark\":\"due\"},"
            "{\"line\":2,\"command\":\"C:\\\\JOBS\\\\RUN\",\"type\":\"BAT\",\"start_time\":\"C\",\"start_date\":\"\","
            "\"how_often\":\"\",\"run_mark\":\"ran\"}],"
            "\"next\":{\"line\":1,\"due\":\"2026-12-22T10:00:00+00:00\",\"seconds\":1800}}\n");
}

}  // namespace
