#include "runlog/run_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/types.h"
#include "platform/dos/drive_map.h"
#include "platform/platform_fixtures.h"
#include "schedule/schedule_table.h"
#include "screen/screen_state.h"
#include "support/child_process.h"

namespace fs = std::filesystem;

namespace {

const std::string header_bytes =
    std::string("VELMAK  .LOG\0\x1a", 14) + std::string(131, '\0') + "&" + std::string(4, '\0');

// The scheduler directory C:\VELMAK, the user's directory D:\JOBS.
class RunLogTest : public TwoDriveTest {
 protected:
  void SetUp() override {
    TwoDriveTest::SetUp();
    c_drive.write_file("VELMAK/.keep", "");
    d_drive.write_file("JOBS/.keep", "");
    std::strcpy(program.scheduler_dir, "C:\\VELMAK");
    std::strcpy(screen.current_path, "D:\\JOBS");
    clear_schedule_storage();
  }
  std::string log() const { return c_drive.read_file("VELMAK/VELMAK.LOG"); }
  void put_log(const std::string& bytes) const { c_drive.write_file("VELMAK/VELMAK.LOG", bytes); }
  static void enter(const char* directory) {
    drive_map_set_current_drive(directory[0] - 'A');
    drive_map_change_directory(directory);
  }
  static std::string where() {
    const int drive = drive_map_current_drive();
    return std::string(1, static_cast<char>('A' + drive)) + ":\\" + drive_map_directory(drive);
  }
};

// A line with bytes behind its terminating zeros, which the entry keeps as they are.
ScheduleRecord sample_line() {
  ScheduleRecord line;
  line.program_type = ProgramType::exe;
  line.run_mark = RunMark::has_run;
  std::memcpy(line.command_text, "C:\\UTIL\\BACKUP /A\0OLD", 21);
  std::memcpy(line.start_time, "10:00P", 7);
  std::memcpy(line.start_date, "06-15-88", 9);
  std::memcpy(line.how_often, "D", 2);
  line.command_text[127] = 'x';
  return line;
}

std::string entry_bytes(const ScheduleRecord& line, char status) {
  return std::string(reinterpret_cast<const char*>(&line), 147) + status + std::string(2, '\0');
}

TEST_F(RunLogTest, CreateWritesTheHeaderAloneOverAnyLog) {
  enter("C:\\VELMAK");
  put_log(header_bytes + std::string(300, 'x'));
  create_run_log();
  EXPECT_EQ(log(), header_bytes);
}

TEST_F(RunLogTest, CheckKeepsAValidLogAndRemakesADamagedOne) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const std::string entries = std::string(300, 'e');
  std::string lower_case = header_bytes;
  std::memcpy(lower_case.data(), "velmak  .log", 12);
  std::string wrong_marker = header_bytes;
  wrong_marker[145] = '%';
  const Case cases[] = {
      {"valid with entries", header_bytes + entries, header_bytes + entries},
      {"header only", header_bytes, header_bytes},
      {"name in lower case", lower_case + entries, header_bytes},
      {"byte 145 wrong", wrong_marker + entries, header_bytes},
      {"too short for the marker", header_bytes.substr(0, 100), header_bytes},
      {"empty", "", header_bytes},
  };
  enter("C:\\VELMAK");
  for (const Case& c : cases) {
    put_log(c.before);
    check_run_log();
    EXPECT_EQ(log(), c.after) << c.name;
    EXPECT_EQ(where(), "C:\\VELMAK") << c.name;
  }
}

TEST_F(RunLogTest, CheckMakesAMissingLog) {
  enter("C:\\VELMAK");
  check_run_log();
  EXPECT_EQ(log(), header_bytes);
}

TEST_F(RunLogTest, AppendCopiesTheLineAsItStandsAndReturnsToTheUsersDirectory) {
  put_log(header_bytes);
  schedule_table.lines[3] = sample_line();
  enter("C:\\");
  append_run_log(3);
  EXPECT_EQ(log(), header_bytes + entry_bytes(sample_line(), 'W'));
  EXPECT_EQ(where(), "D:\\JOBS");
  EXPECT_EQ(drive_map_directory(2), "VELMAK");  // C: keeps its own directory
}

TEST_F(RunLogTest, AppendToAMissingOrEmptyLogWritesTheHeaderFirst) {
  schedule_table.lines[0] = sample_line();
  for (const bool empty_file : {false, true}) {
    std::filesystem::remove(c_drive.root() / "VELMAK" / "VELMAK.LOG");
    if (empty_file) {
      put_log("");
    }
    append_run_log(0);
    EXPECT_EQ(log(), header_bytes + entry_bytes(sample_line(), 'W')) << "empty file: " << empty_file;
  }
  // The next interactive start keeps it.
  enter("C:\\VELMAK");
  check_run_log();
  EXPECT_EQ(log().size(), 300u);
}

TEST_F(RunLogTest, WriteSetsOffset147OfTheLastRecordAndStaysInTheSchedulerDirectory) {
  struct Case {
    const char* name;
    size_t length;
    size_t position;  // of the status byte
  };
  const Case cases[] = {
      {"header only", 150, 147},
      {"two entries", 450, 447},
      {"partial last record counts whole", 340, 447},
      {"longer than 32,767 bytes", 150 * 250, 150 * 250 - 3},
      {"longer than 65,535 bytes", 150 * 500, 150 * 500 - 3},
  };
  for (const Case& c : cases) {
    put_log(std::string(c.length, 'w'));
    enter("D:\\JOBS");
    write_run_log(LogStatus::finished);
    const std::string after = log();
    ASSERT_EQ(after.size(), std::max(c.length, c.position + 1)) << c.name;
    EXPECT_EQ(after[c.position], 'F') << c.name;
    EXPECT_EQ(std::count(after.begin(), after.end(), 'F'), 1) << c.name;
    EXPECT_EQ(where(), "C:\\VELMAK") << c.name;
  }
}

TEST_F(RunLogTest, WriteOnAnEmptyOrMissingLogWritesNothing) {
  put_log("");
  write_run_log(LogStatus::cancelled);
  EXPECT_EQ(log(), "");
  std::filesystem::remove(c_drive.root() / "VELMAK" / "VELMAK.LOG");
  write_run_log(LogStatus::cancelled);
  EXPECT_FALSE(std::filesystem::exists(c_drive.root() / "VELMAK" / "VELMAK.LOG"));
}

TEST_F(RunLogTest, AWaitingEntryBecomesCancelled) {
  put_log(header_bytes);
  schedule_table.lines[0] = sample_line();
  append_run_log(0);
  write_run_log(LogStatus::cancelled);
  EXPECT_EQ(log(), header_bytes + entry_bytes(sample_line(), 'C'));
}

TEST_F(RunLogTest, AnAppendDropsAPartialLastRecordFirst) {
  schedule_table.lines[0] = sample_line();
  const std::string old_entry = entry_bytes(sample_line(), 'F');
  struct Case {
    const char* what;
    std::string before;
    std::string kept;  // what stays in front of the new entry
  };
  const Case cases[] = {
      {"46 bytes of a cut entry", header_bytes + old_entry + std::string(46, 'p'), header_bytes + old_entry},
      {"one byte of a cut entry", header_bytes + std::string(1, 'p'), header_bytes},
      {"149 bytes of a cut entry", header_bytes + old_entry + std::string(149, 'p'), header_bytes + old_entry},
      {"a cut header", header_bytes.substr(0, 100), header_bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_log(c.before);
    EXPECT_TRUE(append_run_log(0));
    EXPECT_EQ(log(), c.kept + entry_bytes(sample_line(), 'W'));
  }
}

TEST_F(RunLogTest, AnEntryThatCannotBeWrittenWholeIsTakenBack) {
  schedule_table.lines[0] = sample_line();
  const std::string whole = header_bytes + entry_bytes(sample_line(), 'F');
  struct Case {
    const char* what;
    std::string before;
    rlim_t room;  // the file size the disk allows; 0: the log is read-only
  };
  const Case cases[] = {
      {"disk full after 46 bytes", whole, whole.size() + 46},
      {"disk full at the end of the log", whole, whole.size()},
      {"disk full, after an older crash", whole + std::string(46, 'p'), whole.size() + 100},
      {"read-only log", whole, 0},
  };
  const fs::path path = c_drive.root() / "VELMAK" / "VELMAK.LOG";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_log(c.before);
    if (c.room == 0) {
      fs::permissions(path, fs::perms::owner_read);
    }
    const int status = run_in_child([&c] {
      if (c.room != 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{c.room, c.room};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      return append_run_log(0) ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(log(), whole);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
  }
  // With room again, entries go on at whole records.
  ASSERT_TRUE(append_run_log(0));
  EXPECT_EQ(log(), whole + entry_bytes(sample_line(), 'W'));
}

}  // namespace
