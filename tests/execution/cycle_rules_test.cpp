// Which line a cycle hands over next: passed daily lines on their next due day,
// starts that fell due while a job ran (also across midnight), a request of
// another schedule that waits, and the Waiting entry a new start replaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "execution/engine_fixture.h"
#include "platform/dos/plain_output.h"

namespace {

std::string field(const std::string& record, size_t offset) { return record.substr(offset).c_str(); }

class CycleRulesTest : public EngineTest {
 protected:
  uint8_t pending() const { return static_cast<uint8_t>(resident.read(3 + 384, 1)[0]); }
  void put_log_entry(char status) const {
    drive.write_file("VELMAK/VELMAK.LOG", log() + std::string(147, 'e') + status + std::string(2, '\0'));
  }
  // Start time and date of the line handed over last, as its log entry has them.
  std::string logged_start() const {
    const std::string entry = log_entries().back();
    return field(entry, 131) + " " + field(entry, 138);
  }
  std::string file_starts(const std::string& base) const {
    std::string starts;
    for (const ScheduleRecord& line : schedule_lines(base)) {
      starts += std::string(line.command_text).substr(8) + " " + line.start_time + " " + line.start_date + ";";
    }
    return starts;
  }
};

TEST_F(CycleRulesTest, EachPassedDailyLineRunsOnItsNextDueDay) {
  write_schedule("TWICE", {{ProgramType::exe, "C:\\UTIL\\A", "10:00A", "06-08-88", "D"},
                           {ProgramType::exe, "C:\\UTIL\\B", "11:00A", "06-08-88", "D"}});
  set_clock(1988, 6, 15, 10, 30, 0);
  start_with_option("TWICE");
  EXPECT_EQ(request().program_path, "B.EXE");
  EXPECT_EQ(request().delay_ticks, 30u * 1092);
  EXPECT_EQ(file_starts("TWICE"), "B 11:00A 06-15-88;A 10:00A 06-16-88;");

  set_clock(1988, 6, 15, 11, 0, 5);
  continue_with("TWICE", 1);
  EXPECT_EQ(request().program_path, "A.EXE");
  EXPECT_EQ(logged_start(), "10:00A 06-16-88");
  EXPECT_EQ(file_starts("TWICE"), "A 10:00A 06-16-88;B 11:00A 06-16-88;");

  set_clock(1988, 6, 16, 10, 0, 5);
  continue_with("TWICE", 1);
  EXPECT_EQ(request().program_path, "B.EXE");
  EXPECT_EQ(logged_start(), "11:00A 06-16-88");
  EXPECT_EQ(log_entries().size(), 3u);
  EXPECT_EQ(fake.plain_output, "");
}

TEST_F(CycleRulesTest, AfterALineRanTheNextIsTheOneDueNext) {
  struct Case {
    const char* name;
    std::vector<LineParts> lines;  // line 0 has just run
    int month, day, hour, minute, second;
    std::string program;
    uint32_t ticks;
    std::string logged;
  };
  const auto line = [](const char* name, const char* time, const char* date, const char* how_often) {
    return LineParts{ProgramType::exe, std::string("C:\\UTIL\\") + name, time, date, how_often};
  };
  const Case cases[] = {
      {"a daily line dated last week goes today",
       {line("A", "10:00A", "06-15-88", "D"), line("B", "11:00A", "06-08-88", "D")},
       6,
       15,
       10,
       0,
       5,
       "B.EXE",
       60 * 1092 - 91,
       "11:00A 06-15-88"},
      {"a job past midnight: the line due at 12:01A goes at once",
       {line("A", "11:59P", "06-15-88", "D"), line("B", "12:01A", "06-16-88", "")},
       6,
       16,
       0,
       2,
       10,
       "B.EXE",
       1,
       " 0:02A 06-16-88"},
      {"a daily line that fell due while the job ran goes at once, not tomorrow",
       {line("A", "10:00A", "06-15-88", "D"), line("B", "10:30A", "06-15-88", "D")},
       6,
       15,
       10,
       45,
       0,
       "B.EXE",
       1,
       "10:45A 06-15-88"},
      {"a daily line due the same minute goes next",
       {line("A", "10:00A", "06-15-88", "D"), line("B", "10:00A", "06-15-88", "D")},
       6,
       15,
       10,
       0,
       30,
       "B.EXE",
       1,
       "10:00A 06-15-88"},
      {"a daily job that ran past its next start waits for the one after",
       {line("A", "10:00A", "06-14-88", "D")},
       6,
       15,
       10,
       30,
       0,
       "A.EXE",
       1410 * 1092,
       "10:00A 06-16-88"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_schedule("NEXT", c.lines);
    drive.write_file("VELMAK/VELMAK.LOG", log().substr(0, 150));
    set_clock(1988, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(continue_with("NEXT", 1), 0);
    EXPECT_EQ(request().program_path, c.program);
    EXPECT_EQ(request().delay_ticks, c.ticks);
    EXPECT_EQ(logged_start(), c.logged);
  }
  EXPECT_EQ(fake.plain_output, "");
}

TEST_F(CycleRulesTest, AJobPastMidnightKeepsTheDailyLineGoing) {
  write_schedule("LATE", {{ProgramType::exe, "C:\\UTIL\\A", "11:59P", "06-15-88", "D"},
                          {ProgramType::exe, "C:\\UTIL\\B", "12:01A", "06-16-88", ""}});
  set_clock(1988, 6, 16, 0, 2, 10);
  continue_with("LATE", 1);
  ASSERT_EQ(request().program_path, "B.EXE");
  // B is line 0 of the sorted file now.
  set_clock(1988, 6, 16, 0, 3, 0);
  continue_with("LATE", 1);
  EXPECT_EQ(request().program_path, "A.EXE");
  EXPECT_EQ(logged_start(), "11:59P 06-16-88");
  EXPECT_EQ(request().delay_ticks, (1439u - 3) * 1092);
  EXPECT_EQ(fake.plain_output, "");
}

// Another schedule was started while this line's job ran; it still waits, or
// the user has cancelled it since. Either way it was the user's last word.
TEST_F(CycleRulesTest, AScheduleStartedWhileTheJobRanEndsThisCycle) {
  const struct {
    const char* name;
    char other_status;  // the other request's log entry
    char pending;
  } cases[] = {{"the other schedule waits", 'W', '\x01'}, {"the other schedule was cancelled", 'C', '\0'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_schedule("FIRST", {{ProgramType::exe, "C:\\UTIL\\A", "10:00A", "06-15-88", "D"}});
    drive.write_file("VELMAK/VELMAK.LOG", log().substr(0, 150));
    put_log_entry('F');  // this line's entry, settled by the other start
    put_log_entry(c.other_status);
    std::string other(390, '\0');
    const std::string relaunch = "\x13 VKCM C:\\JOBS OTHER \x01\r";
    other.replace(0, relaunch.size(), relaunch);
    other.replace(256, 8, "C:\\OTHER");
    other.replace(320, 5, "B.EXE");
    other[384] = c.pending;
    resident.write(3, other);
    const std::string file_before = drive.read_file("JOBS/FIRST.SKD");
    const std::string log_before = log();
    plain_output_reset();
    fake.plain_output.clear();
    set_clock(1988, 6, 15, 10, 1, 15);

    EXPECT_EQ(continue_as_started("FIRST", 1), 0);
    EXPECT_EQ(fake.plain_output, "****VELMAK ERROR****\nANOTHER SCHEDULE WAS STARTED, THIS ONE ENDS HERE ");
    EXPECT_EQ(request_bytes(), other);
    EXPECT_EQ(log(), log_before);
    EXPECT_EQ(drive.read_file("JOBS/FIRST.SKD"), file_before);
  }
}

TEST_F(CycleRulesTest, AStartSettlesTheWaitingEntryItReplaces) {
  struct Case {
    const char* name;
    char last_status;
    bool still_pending;
    std::string time;  // 11:00P can be waited for, 9:00P has passed
    std::string statuses;
  };
  const Case cases[] = {
      {"a request still waiting is cancelled", 'W', true, "11:00P", "CW"},
      {"a request whose job runs has finished", 'W', false, "11:00P", "FW"},
      {"a failed start cancels the waiting request as well", 'W', true, " 9:00P", "C"},
      {"a failed start while a job runs", 'W', false, " 9:00P", "F"},
      {"a settled entry stays as it is", 'C', false, "11:00P", "CW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive.write_file("VELMAK/VELMAK.LOG", log().substr(0, 150));
    put_log_entry(c.last_status);
    write_schedule("NEW", {{ProgramType::exe, "C:\\UTIL\\B", c.time, "06-15-88", ""}});
    resident.write(3 + 384, std::string(1, c.still_pending ? '\x01' : '\0'));
    plain_output_reset();
    fake.plain_output.clear();
    set_clock(1988, 6, 15, 22, 0, 0);
    start_with_option("NEW");
    std::string statuses;
    for (const std::string& entry : log_entries()) {
      statuses += entry[147];
    }
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(pending(), c.statuses.size() == 2 ? 1 : 0);
  }
}

}  // namespace
