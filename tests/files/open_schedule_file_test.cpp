#include "files/open_schedule_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "chooser_fixture.h"
#include "schedule/schedule_table.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

const std::string no_file_name = "   NO FILE  ";

class OpenScheduleFileTest : public ChooserTest {
 protected:
  int open() {
    return run([] { return open_schedule_file(); });
  }
};

TEST_F(OpenScheduleFileTest, ANamedFileThatDoesNotExistIsCreatedEmpty) {
  set_current_file("new");
  schedule_table.line_count = 4;
  schedule_table.lines[0].command_text[0] = 'X';
  EXPECT_EQ(open(), 1);
  EXPECT_EQ(read_jobs_file("NEW.SKD"), schedule_header("NEW"));
  EXPECT_EQ(schedule_table.line_count, 0);
  EXPECT_EQ(schedule_table.lines[0].command_text[0], '\0');
  EXPECT_EQ(row_text(18, 7, 15), "") << "CREATING FILE is taken away";
  EXPECT_EQ(screen.current_window, window::main_menu) << "no chooser";
}

TEST_F(OpenScheduleFileTest, ANamedScheduleIsLoadedAsItIs) {
  write_schedule("WEEK", 12);
  const std::string before = read_jobs_file("WEEK.SKD");
  set_current_file("week");
  EXPECT_EQ(open(), 1);
  EXPECT_EQ(schedule_table.line_count, 10) << "no more than ten lines are read";
  EXPECT_STREQ(schedule_table.lines[9].command_text, "C:\\JOBS\\PROG9");
  EXPECT_EQ(schedule_table.lines[10].command_text[0], '\0');
  EXPECT_EQ(read_jobs_file("WEEK.SKD"), before);
}

TEST_F(OpenScheduleFileTest, ARefusedNamedFileLeadsToTheChooser) {
  const struct Case {
    const char* what;
    bool read_only;
    std::string header_base;
    MessageId message;
  } cases[] = {{"read-only", true, "WEEK", 98}, {"renamed outside the program", false, "OLD", 52}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(drive.root() / "JOBS");
    write_schedule("WEEK", 2, c.header_base);
    const std::string before = read_jobs_file("WEEK.SKD");
    if (c.read_only) {
      std::filesystem::permissions(drive.root() / "JOBS" / "WEEK.SKD", std::filesystem::perms::owner_read);
    }
    set_current_file("week");
    screen.current_window = window::main_menu;
    EXPECT_EQ(open(), -1);
    std::string shown = message_text(c.message);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(row_text(18, 7, 71), shown);

    fake.push_key(key::enter);
    EXPECT_EQ(open(), -1);
    EXPECT_EQ(screen.current_window, window::chooser);
    EXPECT_EQ(screen_text(8, 7, 8), "WEEK    ");
    EXPECT_EQ(screen.no_file, 1);
    EXPECT_EQ(read_jobs_file("WEEK.SKD"), before);
  }
}

TEST_F(OpenScheduleFileTest, AFileThatCannotBeCreatedLeavesNoFileCurrent) {
  set_current_file("NOPE\\X");  // in a directory that does not exist
  fake.push_key(key::enter);
  EXPECT_EQ(open(), 0);
  EXPECT_EQ(screen.no_file, 1);
  EXPECT_EQ(std::string(screen.current_file_name), no_file_name);
  EXPECT_EQ(row_text(18, 7, 50), "");
  // The next open offers the chooser instead of the same failure.
  write_schedule("WEEK", 1);
  EXPECT_EQ(open(), -1);
  EXPECT_EQ(screen.current_window, window::chooser);
}

TEST_F(OpenScheduleFileTest, ANameThatExistsButCannotBeReadIsReportedNotCreatedAgain) {
  std::filesystem::create_directories(drive.root() / "JOBS" / "WEEK.SKD");
  set_current_file("week");
  EXPECT_EQ(open(), -1);
  EXPECT_EQ(row_text(18, 7, 71), "ERROR IN OPENING FILE");
  EXPECT_TRUE(std::filesystem::is_directory(drive.root() / "JOBS" / "WEEK.SKD"));
}

TEST_F(OpenScheduleFileTest, AFileWithoutReadPermissionKeepsItsLines) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads every file";
  }
  write_schedule("WEEK", 3);
  const std::string before = read_jobs_file("WEEK.SKD");
  std::filesystem::permissions(drive.root() / "JOBS" / "WEEK.SKD", std::filesystem::perms::owner_write);
  set_current_file("week");
  EXPECT_EQ(open(), -1);
  EXPECT_EQ(row_text(18, 7, 71), "ERROR IN OPENING FILE");
  std::filesystem::permissions(drive.root() / "JOBS" / "WEEK.SKD", std::filesystem::perms::owner_all);
  EXPECT_EQ(read_jobs_file("WEEK.SKD"), before);
}

TEST_F(OpenScheduleFileTest, WithNoFileNamedTheChooserRuns) {
  write_schedule("PAY", 1);
  fake.push_key(key::enter);
  EXPECT_EQ(open(), 1);
  EXPECT_STREQ(screen.current_file_name, "PAY     .SKD");
  fake.push_key(key::escape);
  set_current_file(nullptr);
  EXPECT_EQ(open(), 27);
}

}  // namespace
