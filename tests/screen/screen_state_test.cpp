#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/types.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "screen/attributes.h"
#include "screen/screen_state.h"
#include "screen_fixture.h"

namespace {

using ScreenStateTest = ScreenTest;

struct DisplayNameCase {
  const char* name;
  const char* shown;
};

TEST_F(ScreenStateTest, DisplayNames) {
  const DisplayNameCase cases[] = {
      {"week", "WEEK    .SKD"},        {"Week.xyz", "WEEK    .SKD"},
      {"abcdefgh", "ABCDEFGH.SKD"},    {"b:x", "B:X     .SKD"},
      {"a.b", "A       .SKD"},         {"Schedule", "SCHEDULE.SKD"},
      {"abcdefghijk", "ABCDEFGH.SKD"}, {"c:\\dir\\long.skd", "C:\\DIR\\L.SKD"},
      {".skd", "        .SKD"},        {"-s", "-S      .SKD"},
  };
  for (const DisplayNameCase& c : cases) {
    make_display_name(c.name);
    EXPECT_EQ(std::string(screen.current_file_name), c.shown) << "name " << c.name;
  }
}

TEST_F(ScreenStateTest, SetCurrentFile) {
  set_current_file("week");
  EXPECT_EQ(screen.no_file, 0);
  EXPECT_STREQ(screen.current_file_name, "WEEK    .SKD");
  for (const char* none : {static_cast<const char*>(nullptr), ""}) {
    set_current_file("week");
    set_current_file(none);
    EXPECT_EQ(screen.no_file, 1);
    EXPECT_STREQ(screen.current_file_name, "   NO FILE  ");
  }
}

TEST_F(ScreenStateTest, CurrentPathLine) {
  show_current_path("C:\\SUB");
  EXPECT_EQ(screen_text(1, 0, 21), "CURRENT PATH:  C:\\SUB");
  EXPECT_TRUE(screen_attributes_are(1, 0, 15, attr::cyan));
  EXPECT_TRUE(screen_attributes_are(1, 15, 65, attr::yellow));
  EXPECT_EQ(screen_text(1, 21, 59), std::string(59, ' '));
}

TEST_F(ScreenStateTest, ShorterPathBlanksTheOldOne) {
  show_current_path("C:\\A\\LONGER\\PATH");
  show_current_path("D:\\");
  EXPECT_EQ(screen_text(1, 15, 20), "D:\\" + std::string(17, ' '));
}

class CurrentPathTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    drive = std::make_unique<TempDrive>('D');
    drive->write_file("work/deep/keep", "");
    ASSERT_EQ(change_directory("D:\\WORK\\DEEP"), 0);
  }
  std::unique_ptr<TempDrive> drive;
};

TEST_F(CurrentPathTest, ReadsDriveAndDirectoryAndDrawsTheLine) {
  screen.drive_count = 0;
  read_current_path(1);
  EXPECT_STREQ(screen.current_path, "D:\\WORK\\DEEP");
  EXPECT_EQ(screen.current_drive, 3);
  EXPECT_EQ(screen.drive_count, drive_map_last_drive());
  EXPECT_EQ(screen_text(1, 0, 27), "CURRENT PATH:  D:\\WORK\\DEEP");
}

TEST_F(CurrentPathTest, WithoutTheFlagTheDriveCountStays) {
  screen.drive_count = 7;
  read_current_path(0);
  EXPECT_EQ(screen.drive_count, 7);
  EXPECT_STREQ(screen.current_path, "D:\\WORK\\DEEP");
}

TEST_F(CurrentPathTest, StartOptionDrawsNoLine) {
  program.start_option = 1;
  read_current_path(1);
  EXPECT_STREQ(screen.current_path, "D:\\WORK\\DEEP");
  EXPECT_EQ(screen_text(1, 0, 40), std::string(40, ' '));
  EXPECT_EQ(screen_attribute(1, 0), 7);
}

TEST_F(CurrentPathTest, RootDirectory) {
  ASSERT_EQ(change_directory("D:\\"), 0);
  read_current_path(0);
  EXPECT_STREQ(screen.current_path, "D:\\");
}

}  // namespace
