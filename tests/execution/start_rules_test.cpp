// When a line's start may be waited for, pushed on or refused, and the wait in ticks.
#include <gtest/gtest.h>

#include <string>

#include "execution/engine_fixture.h"
#include "platform/dos/plain_output.h"

namespace {

constexpr uint32_t day_ticks = 1572780;

struct Moment {
  int year, month, day, hour, minute, second;
};

class StartRulesTest : public EngineTest {
 protected:
  // A request was waiting before this start.
  void put_waiting_request() const { resident.write(3 + 384, std::string(1, '\x01')); }
  uint8_t pending() const { return static_cast<uint8_t>(resident.read(3 + 384, 1)[0]); }
};

const Moment wednesday_evening{1988, 6, 15, 21, 58, 30};

TEST_F(StartRulesTest, WaitsPushesOrRefuses) {
  struct Case {
    const char* name;
    Moment now;
    std::string time, date, how_often;
    uint32_t ticks;  // 0: the start is refused
    std::string date_after;
  };
  const Case cases[] = {
      {"later today", wednesday_evening, "10:00P", "06-15-88", "", 2 * 1092 - (540 + 6), "06-15-88"},
      {"this minute counts as passed", {1988, 6, 15, 22, 0, 10}, "10:00P", "06-15-88", "", 0, "06-15-88"},
      {"earlier today", wednesday_evening, " 9:00P", "06-15-88", "", 0, "06-15-88"},
      {"yesterday, every 3 days, is not pushed", wednesday_evening, "10:00P", "06-14-88", "03", 0, "06-14-88"},
      {"tomorrow morning", wednesday_evening, " 6:00A", "06-16-88", "", (1440 - 1318 + 360) * 1092 - 546, "06-16-88"},
      {"1096 days ahead", wednesday_evening, "10:00P", "06-16-91", "", 1096 * day_ticks + 2 * 1092 - 546, "06-16-91"},
      {"1097 days ahead", wednesday_evening, "10:00P", "06-17-91", "", 0, "06-17-91"},
      {"1097 days ahead every day", wednesday_evening, "10:00P", "06-17-91", "D", 0, "06-17-91"},
      {"a damaged hour past the day", wednesday_evening, "91:30P", "06-16-88", "", 0, "06-16-88"},
      {"a damaged minute, every day: not pushed", wednesday_evening, " 9:75A", "06-10-88", "D", 0, "06-10-88"},
      {"passed days ago, every day: pushed to today", wednesday_evening, "10:00P", "06-10-88", "D", 1638, "06-15-88"},
      {"this minute, every day: pushed to tomorrow",
       {1988, 6, 15, 22, 0, 10},
       "10:00P",
       "06-15-88",
       "D",
       1440 * 1092 - (180 + 2),
       "06-16-88"},
      {"passed on Friday, weekdays: pushed to Monday",
       {1988, 6, 17, 22, 30, 0},
       "10:00P",
       "06-17-88",
       "W",
       2 * day_ticks + 1410 * 1092,
       "06-20-88"},
      {"a future Saturday, weekdays: waits for it", wednesday_evening, "10:00A", "06-18-88", "W",
       2 * day_ticks + 722 * 1092 - 546, "06-18-88"},
      {"over the turn of the century", {1999, 12, 31, 23, 59, 0}, "12:00A", "01-01-00", "", 1092, "01-01-00"},
      {"in 2026", {2026, 12, 22, 9, 30, 59}, "10:00A", "12-22-26", "", 30 * 1092 - (18 * 59 + 11), "12-22-26"},
      {"a 1988 start in 2026, every day: pushed to today",
       {2026, 12, 22, 9, 30, 0},
       "10:00A",
       "06-15-88",
       "D",
       30 * 1092,
       "12-22-26"},
      {"a 1980 start on the last day of 2079, every day: pushed to it",
       {2079, 12, 31, 9, 0, 0},
       "10:00A",
       "01-01-80",
       "D",
       60 * 1092,
       "12-31-79"},
      {"the last day of 2079 after its minute, every day: nowhere left to push",
       {2079, 12, 31, 23, 30, 0},
       "11:00P",
       "12-31-79",
       "D",
       0,
       "12-31-79"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LineParts line{ProgramType::exe, "C:\\UTIL\\JOB", c.time, c.date, c.how_often};
    write_schedule("RULES", {line});
    drive.write_file("VELMAK/VELMAK.LOG", log().substr(0, 150));
    resident.write(3, std::string(390, '\0'));
    put_waiting_request();
    plain_output_reset();
    fake.plain_output.clear();
    set_clock(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute, c.now.second);

    // 1 only for a line handed over, so that "velmak -S" tells a script whether it was.
    EXPECT_EQ(start_with_option("RULES"), c.ticks == 0 ? 0 : 1);
    EXPECT_STREQ(schedule_lines("RULES")[0].start_date, c.date_after.c_str());
    if (c.ticks == 0) {
      EXPECT_EQ(pending(), 0);
      EXPECT_EQ(log_entries().size(), 0u);
      EXPECT_EQ(fake.plain_output, "****VELMAK ERROR****\n Schedule not started, check top time and date ");
    } else {
      const RequestFields handed = request();
      EXPECT_EQ(handed.pending, 1);
      EXPECT_EQ(handed.delay_ticks, c.ticks);
      EXPECT_TRUE(handed.terminated);
      ASSERT_EQ(log_entries().size(), 1u);
      // The entry carries the date the run was set up for.
      EXPECT_EQ(log_entries()[0].substr(138, 9), c.date_after + '\0');
      EXPECT_EQ(log_entries()[0][147], 'W');
      EXPECT_EQ(fake.plain_output, "");
    }
  }
}

TEST_F(StartRulesTest, ALineTheRequestCannotHoldIsRefusedWithItsOwnMessage) {
  struct Case {
    LineParts line;
    std::string message;
  };
  const Case cases[] = {
      {{ProgramType::bat, "C:\\" + std::string(124, 'A'), "10:00P", "06-15-88", ""},
       "COMMAND TAIL LONGER THAN 126 CHARACTERS "},
      {{ProgramType::exe, "C:\\" + std::string(61, 'D') + "\\JOB", "10:00P", "06-15-88", ""},
       "PROGRAM NAME OR DIRECTORY CANNOT BE USED "},
  };
  set_clock(1988, 6, 15, 21, 58, 30);
  for (const Case& c : cases) {
    write_schedule("LONG", {c.line});
    put_waiting_request();
    plain_output_reset();
    fake.plain_output.clear();
    EXPECT_EQ(start_with_option("LONG"), 0);
    EXPECT_EQ(pending(), 0) << c.message;
    EXPECT_EQ(log_entries().size(), 0u) << c.message;
    EXPECT_EQ(fake.plain_output, "****VELMAK ERROR****\n" + c.message);
  }
}

TEST_F(StartRulesTest, BatchLinesWithoutComspecRunTheSchedulerDirectorysCommandCom) {
  unsetenv("COMSPEC");
  write_schedule("BATCH", {{ProgramType::bat, "C:\\BAT\\NIGHTLY X", "10:00P", "06-15-88", ""}});
  set_clock(1988, 6, 15, 21, 58, 30);
  start_with_option("BATCH");
  EXPECT_EQ(request().program_path, "C:\\VELMAK\\COMMAND.COM");
  EXPECT_EQ(request().command_tail, " /CNIGHTLY X");
}

}  // namespace
