// Continuation mode: what it does after a line has run, and how it refuses
// arguments it cannot use without writing or handing over anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/types.h"
#include "execution/continue_schedule.h"
#include "execution/engine_fixture.h"
#include "platform/dos/plain_output.h"
#include "platform/host/install_record.h"
#include "runlog/run_log.h"

namespace {

class ContinuationTest : public EngineTest {
 protected:
  std::string last_status() const { return log_entries().back().substr(147, 1); }
  bool nothing_handed_over() const { return request().pending == 0; }
};

TEST_F(ContinuationTest, ArgumentsItCannotUseAreReportedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;  // empty: ends without a word
  };
  const std::string banner = "****VELMAK ERROR****\n";
  const Case cases[] = {
      {"another marker", {"VKCX", "C:\\JOBS", "TWO", "\x01"}, ""},
      {"marker in lower case", {"vkcm", "C:\\JOBS", "TWO", "\x01"}, ""},
      {"no such schedule", {"VKCM", "C:\\JOBS", "NOSUCH", "\x01"}, banner + "ERROR IN OPENING FILE  "},
      {"no such directory", {"VKCM", "C:\\GONE", "TWO", "\x01"}, banner + "ERROR IN OPENING FILE  "},
      {"no base name", {"VKCM", "C:\\JOBS", "", "\x01"}, banner + "ERROR IN OPENING FILE  "},
      {"line byte 0", {"VKCM", "C:\\JOBS", "TWO", std::string(1, '\0')}, banner + "NO SUCH LINE IN THE SCHEDULE "},
      {"line byte past the lines", {"VKCM", "C:\\JOBS", "TWO", "\x03"}, banner + "NO SUCH LINE IN THE SCHEDULE "},
      {"no line byte", {"VKCM", "C:\\JOBS", "TWO"}, banner + "NO SUCH LINE IN THE SCHEDULE "},
  };
  const std::vector<LineParts> two{{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", "D"},
                                   {ProgramType::exe, "C:\\UTIL\\B", "11:00P", "06-15-88", "D"}};
  write_schedule("TWO", two);
  const std::string file_before = drive.read_file("JOBS/TWO.SKD");
  const std::string log_before = log();
  set_clock(1988, 6, 15, 22, 0, 5);
  for (const Case& c : cases) {
    plain_output_reset();
    fake.plain_output.clear();
    program.continuation_mode = 0;
    std::vector<std::string> texts{"VELMAK.EXE"};
    texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) {
      argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    continue_schedule(static_cast<int>(texts.size()), argv.data());
    EXPECT_EQ(fake.plain_output, c.output) << c.name;
    EXPECT_EQ(program.continuation_mode, c.output.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(drive.read_file("JOBS/TWO.SKD"), file_before) << c.name;
    EXPECT_EQ(log(), log_before) << c.name;
    EXPECT_TRUE(nothing_handed_over()) << c.name;
  }
}

TEST_F(ContinuationTest, WithoutTheResidentProgramItSaysSoAndStops) {
  write_schedule("ONE", {{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", "D"}});
  leave_as_ran("ONE", 1);
  const std::string log_before = log();
  resident.unload();
  continue_as_started("ONE", 1);
  EXPECT_EQ(fake.plain_output,
            "****VELMAK ERROR****\nUnable to locate resident portion of VELMAK.        \n"
            "Please run KIVO.EXE               ");
  EXPECT_EQ(log(), log_before);
  EXPECT_EQ(schedule_lines("ONE")[0].start_date, std::string("06-15-88"));
}

TEST_F(ContinuationTest, AProgramFileThatWasNeverInstalledSaysSoAndStops) {
  write_schedule("ONE", {{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", "D"}});
  leave_as_ran("ONE", 1);
  const std::string log_before = log();
  set_installed_area(InstallArea{});
  continue_as_started("ONE", 1);
  EXPECT_EQ(fake.plain_output,
            "****VELMAK ERROR****\nVELMAK must be installed before you can START UP a schedule!      ");
  EXPECT_EQ(log(), log_before);
  EXPECT_TRUE(nothing_handed_over());
}

TEST_F(ContinuationTest, ASingleLineThatDoesNotRepeatEndsTheCycle) {
  write_schedule("ONCE", {{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", ""}});
  const std::string file_before = drive.read_file("JOBS/ONCE.SKD");
  set_clock(1988, 6, 15, 22, 0, 5);
  continue_with("ONCE", 1);
  EXPECT_EQ(last_status(), "F");
  EXPECT_TRUE(nothing_handed_over());
  EXPECT_EQ(drive.read_file("JOBS/ONCE.SKD"), file_before);  // nothing saved
  EXPECT_EQ(fake.plain_output, "");
}

TEST_F(ContinuationTest, TheCycleEndsWhenTheFirstLineInStartOrderHasRun) {
  write_schedule("PAIR", {{ProgramType::exe, "C:\\UTIL\\A", " 9:00P", "06-15-88", ""},
                          {ProgramType::exe, "C:\\UTIL\\B", " 9:30P", "06-15-88", ""}});
  set_clock(1988, 6, 15, 21, 0, 20);
  continue_with("PAIR", 1);
  EXPECT_EQ(request().command_tail, "");
  EXPECT_EQ(request().program_path, "B.EXE");
  EXPECT_EQ(request().relaunch_text.back(), '\x01');  // B is line 0 of the sorted file
  resident.write(3, std::string(390, '\0'));

  set_clock(1988, 6, 15, 21, 30, 20);
  continue_with("PAIR", 1);
  EXPECT_TRUE(nothing_handed_over());
  const std::vector<ScheduleRecord> file = schedule_lines("PAIR");
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[0].run_mark, RunMark::has_run);
  EXPECT_EQ(file[1].run_mark, RunMark::has_run);
  EXPECT_EQ(log_entries().size(), 2u);
  EXPECT_EQ(last_status(), "F");
}

TEST_F(ContinuationTest, AStartMissedWhileTheLineBeforeRanGoesAtOnce) {
  const LineParts first{ProgramType::exe, "C:\\UTIL\\LONGJOB", " 9:00P", "06-15-88", ""};
  const LineParts second{ProgramType::exe, "C:\\UTIL\\REPORT", " 9:30P", "06-15-88", ""};
  write_schedule("MISSED", {first, second});
  set_clock(1988, 6, 15, 21, 45, 12);  // LONGJOB ran for 45 minutes
  continue_with("MISSED", 1);
  const RequestFields handed = request();
  EXPECT_EQ(handed.program_path, "REPORT.EXE");
  EXPECT_EQ(handed.delay_ticks, 1u);
  // The log has the moment of the hand-over; the file keeps the line's own start.
  const LineParts stamped{ProgramType::exe, "C:\\UTIL\\REPORT", " 9:45P", "06-15-88", ""};
  EXPECT_EQ(log_entries().back(), record_bytes(make_line(stamped)).substr(0, 147) + "W" + std::string(2, '\0'));
  EXPECT_STREQ(schedule_lines("MISSED")[0].start_time, " 9:30P");
}

TEST_F(ContinuationTest, AStartThatPassedBeforeTheLineRanFails) {
  write_schedule("LATE", {{ProgramType::exe, "C:\\UTIL\\A", " 9:00P", "06-15-88", ""},
                          {ProgramType::exe, "C:\\UTIL\\B", " 8:30P", "06-15-88", ""}});
  set_clock(1988, 6, 15, 21, 10, 0);
  continue_with("LATE", 1);
  EXPECT_EQ(fake.plain_output, "****VELMAK ERROR****\n Schedule not started, check top time and date ");
  EXPECT_TRUE(nothing_handed_over());
  EXPECT_EQ(log_entries().size(), 1u);
  EXPECT_EQ(last_status(), "F");
}

TEST_F(ContinuationTest, TheNinthAndTenthLinesArriveByTabAndLineFeed) {
  std::vector<LineParts> lines;
  for (int i = 0; i < 8; ++i) {
    lines.push_back({ProgramType::exe, "C:\\UTIL\\L" + std::to_string(i), "11:00P", "06-15-88", "D"});
  }
  lines.push_back({ProgramType::exe, "C:\\UTIL\\NINTH", "10:00P", "06-15-88", "D"});
  lines.push_back({ProgramType::com, "C:\\UTIL\\TENTH", "C", "", ""});
  write_schedule("TEN", lines);
  set_clock(1988, 6, 15, 22, 0, 5);
  continue_with("TEN", '\t');
  EXPECT_EQ(request().program_path, "TENTH.COM");
  EXPECT_EQ(request().relaunch_text, " VKCM C:\\JOBS TEN \n");
  EXPECT_EQ(schedule_lines("TEN")[8].start_date, std::string("06-16-88"));
}

// Root writes any file by its mode: an immutable file stands for one that cannot be written.
bool make_unwritable(const std::filesystem::path& file) {
  if (geteuid() != 0) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    return true;
  }
  return std::system(("chattr +i '" + file.string() + "' 2>/dev/null").c_str()) == 0;
}

void make_writable(const std::filesystem::path& file) {
  if (geteuid() == 0) {
    [[maybe_unused]] const int status = std::system(("chattr -i '" + file.string() + "' 2>/dev/null").c_str());
  }
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ContinuationTest, AScheduleThatCannotBeWrittenStopsTheCycleAndSaysSo) {
  const std::vector<std::vector<LineParts>> schedules = {
      {{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", "D"}},
      {{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", "D"}, {ProgramType::com, "C:\\UTIL\\B", "C", "", ""}},
  };
  for (const std::vector<LineParts>& lines : schedules) {
    SCOPED_TRACE(lines.size());
    write_schedule("WEEK", lines);
    drive.write_file("VELMAK/VELMAK.LOG", log().substr(0, 150));
    const std::filesystem::path file = drive.root() / "JOBS" / "WEEK.SKD";
    const std::string file_before = drive.read_file("JOBS/WEEK.SKD");
    if (!make_unwritable(file)) {
      GTEST_SKIP() << "no way here to make a file that cannot be written";
    }
    plain_output_reset();
    fake.plain_output.clear();
    set_clock(1988, 6, 15, 22, 0, 5);
    const int status = continue_with("WEEK", 1);
    make_writable(file);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fake.plain_output, "****VELMAK ERROR****\nSCHEDULE FILE CANNOT BE WRITTEN, NOTHING HANDED OVER ");
    EXPECT_TRUE(nothing_handed_over());
    EXPECT_EQ(drive.read_file("JOBS/WEEK.SKD"), file_before);
    // The job did run.
    EXPECT_EQ(log_entries().size(), 1u);
    EXPECT_EQ(last_status(), "F");
  }
}

// The drive map KIVO recorded when it loaded: a next line on a drive KIVO has
// elsewhere is not handed over, and the cycle stops there. A drive KIVO has
// not is added to its record, unless a drive both have lies elsewhere.
TEST_F(ContinuationTest, ALineOnADriveKivoSeesOtherwiseIsNotHandedOver) {
  const std::string here = "C=" + drive.root().string() + "\n";
  const struct Case {
    std::optional<std::string> record;  // the drives file; none as an older KIVO left it
    bool handed_over;
    std::string record_after;
  } cases[] = {
      {std::nullopt, true, ""},
      {here, true, here},
      {"", true, here},
      {"C=/elsewhere\nD=" + drive.root().string() + "\n", false, "C=/elsewhere\nD=" + drive.root().string() + "\n"},
      {"D=/d\n", true, "D=/d\n" + here},
  };
  const std::string log_at_first = log();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.value_or("no record"));
    const std::filesystem::path record = resident.state_dir() / "drives";
    std::filesystem::remove(record);
    if (c.record) {
      std::ofstream{record} << *c.record;
    }
    write_schedule("PAIR", {{ProgramType::exe, "C:\\UTIL\\A", " 9:00P", "06-15-88", "D"},
                            {ProgramType::exe, "C:\\UTIL\\B", " 9:30P", "06-15-88", "D"}});
    drive.write_file("VELMAK/VELMAK.LOG", log_at_first);
    plain_output_reset();
    fake.plain_output.clear();
    set_clock(1988, 6, 15, 21, 0, 20);
    EXPECT_EQ(continue_with("PAIR", 1), c.handed_over ? 0 : 1);
    EXPECT_EQ(request().pending == 1, c.handed_over);
    std::string letters;
    for (const std::string& entry : log_entries()) {
      letters += entry[147];
    }
    EXPECT_EQ(letters, c.handed_over ? "FW" : "F");
    EXPECT_EQ(fake.plain_output, c.handed_over ? ""
                                               : "****VELMAK ERROR****\nKIVO SEES DRIVE C: ELSEWHERE, RUN kivo -u "
                                                 "THEN kivo TO LOAD IT ANEW ");
    std::ifstream after{record};
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>{after}, {}), c.record_after);
  }
}

}  // namespace

namespace {

// The Finished letter that cannot be written is said, and the status tells
// of it; the schedule goes on with its next line all the same.
TEST_F(ContinuationTest, AFinishedLetterThatCannotBeWrittenIsSaidAndEndsWithOne) {
  write_schedule("WEEK", {{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", "D"}});
  leave_as_ran("WEEK", 1);
  const std::filesystem::path log_file = drive.root() / "VELMAK" / "VELMAK.LOG";
  const std::string log_before = log();
  ASSERT_EQ(last_status(), "W");
  if (!make_unwritable(log_file)) {
    GTEST_SKIP() << "no way here to make a file that cannot be written";
  }
  plain_output_reset();
  fake.plain_output.clear();
  set_clock(1988, 6, 15, 22, 0, 5);
  const int status = continue_as_started("WEEK", 1);
  make_writable(log_file);
  EXPECT_EQ(status, 1);
  EXPECT_NE(fake.plain_output.find(std::string("****VELMAK ERROR****\n") + log_update_lost_text), std::string::npos)
      << fake.plain_output;
  EXPECT_EQ(log(), log_before);
  EXPECT_EQ(request().program_path, "A.EXE");
  EXPECT_EQ(request().pending, 1);
}

}  // namespace
