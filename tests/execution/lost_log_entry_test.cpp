// A hand-over whose run log entry cannot be written: the job matters more than
// its log line, so the request still goes to the resident program, and the
// user is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "execution/engine_fixture.h"
#include "runlog/run_log.h"

namespace {

class LostLogEntryTest : public EngineTest {};

TEST_F(LostLogEntryTest, TheHandOverGoesOnAndTheLossIsReported) {
  write_schedule("WEEK", {{ProgramType::exe, "C:\\UTIL\\BACKUP", "10:00P", "06-15-88", ""}});
  const std::string log_before = log();
  std::filesystem::permissions(drive.root() / "VELMAK" / "VELMAK.LOG", std::filesystem::perms::owner_read);
  set_clock(1988, 6, 15, 21, 58, 30);
  EXPECT_EQ(start_with_option("WEEK"), 1);
  EXPECT_EQ(request().pending, 1);
  EXPECT_EQ(request().program_path, "BACKUP.EXE");
  EXPECT_EQ(fake.plain_output, std::string("****VELMAK ERROR****\n") + log_entry_lost_text);
  EXPECT_EQ(log(), log_before);
  std::filesystem::permissions(drive.root() / "VELMAK" / "VELMAK.LOG", std::filesystem::perms::owner_all);
}

}  // namespace
