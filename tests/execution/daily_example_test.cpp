// The DAILY.SKD cycle: BACKUP at 10:00P every day, CLEANUP straight after it.
#include <gtest/gtest.h>

#include <string>

#include "execution/engine_fixture.h"

namespace {

const LineParts backup{ProgramType::exe, "C:\\UTIL\\BACKUP /A", "10:00P", "06-15-88", "D"};
const LineParts cleanup{ProgramType::bat, "C:\\BAT\\CLEANUP", "C", "", ""};

// The 390 request bytes as the resident program reads them.
std::string expected_request(const std::string& relaunch, const std::string& tail, const std::string& directory,
                             const std::string& program, uint32_t ticks) {
  std::string bytes(390, '\0');
  bytes[0] = static_cast<char>(relaunch.size());
  bytes.replace(1, relaunch.size() + 1, relaunch + "\r");
  bytes[128] = static_cast<char>(tail.size());
  bytes.replace(129, tail.size() + 1, tail + "\r");
  bytes.replace(256, directory.size(), directory);
  bytes.replace(320, program.size(), program);
  bytes[384] = 1;
  for (int i = 0; i < 4; ++i) {
    bytes[385 + i] = static_cast<char>(ticks >> (8 * i));
  }
  return bytes;
}

std::string entry(const LineParts& parts, char status) {
  return record_bytes(make_line(parts)).substr(0, 147) + status + std::string(2, '\0');
}

class DailyExampleTest : public EngineTest {};

TEST_F(DailyExampleTest, BackupThenCleanupThenBackupOnTheNextDay) {
  write_schedule("DAILY", {backup, cleanup});
  set_clock(1988, 6, 15, 21, 58, 30);
  EXPECT_EQ(start_with_option("DAILY"), 1);
  EXPECT_EQ(request_bytes(), expected_request(" VKCM C:\\JOBS DAILY \x01", " /A", "C:\\UTIL", "BACKUP.EXE", 1638));
  EXPECT_EQ(log_entries(), (std::vector<std::string>{entry(backup, 'W')}));

  // BACKUP has run: its date moves on, CLEANUP goes at once, stamped with the moment in the log only.
  set_clock(1988, 6, 15, 22, 0, 5);
  continue_with("DAILY", 1);
  EXPECT_EQ(request_bytes(),
            expected_request(" VKCM C:\\JOBS DAILY \x02", " /CCLEANUP", "C:\\BAT", "C:\\DOS\\COMMAND.COM", 1));
  const LineParts stamped_cleanup{ProgramType::bat, "C:\\BAT\\CLEANUP", "10:00P", "06-15-88", ""};
  EXPECT_EQ(log_entries(), (std::vector<std::string>{entry(backup, 'F'), entry(stamped_cleanup, 'W')}));
  const LineParts next_backup{ProgramType::exe, "C:\\UTIL\\BACKUP /A", "10:00P", "06-16-88", "D"};
  std::vector<ScheduleRecord> file = schedule_lines("DAILY");
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(record_bytes(file[0]), record_bytes(make_line(next_backup)));
  EXPECT_EQ(record_bytes(file[1]), record_bytes(make_line(cleanup)));

  // CLEANUP has run: BACKUP waits for 10:00P on the next day.
  set_clock(1988, 6, 15, 22, 0, 40);
  continue_with("DAILY", 2);
  EXPECT_EQ(request_bytes(), expected_request(" VKCM C:\\JOBS DAILY \x01", " /A", "C:\\UTIL", "BACKUP.EXE",
                                              1440 * 1092 - (18 * 40 + 40 / 5)));
  EXPECT_EQ(log_entries(),
            (std::vector<std::string>{entry(backup, 'F'), entry(stamped_cleanup, 'F'), entry(next_backup, 'W')}));
  file = schedule_lines("DAILY");
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(record_bytes(file[0]), record_bytes(make_line(next_backup)));
  EXPECT_STREQ(file[1].start_time, "C");
  EXPECT_EQ(file[1].run_mark, RunMark::has_run);
  EXPECT_EQ(fake.plain_output, "");
}

}  // namespace
