#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/main_menu.h"
#include "common/types.h"
#include "platform/dos/video.h"
#include "screen/messages.h"

#include "platform/dos/drive_map.h"
#include "platform/host/install_record.h"

namespace {

class StartModesTest : public AppTest {};

TEST_F(StartModesTest, WithoutTheResidentProgramTheMessageIsPrintedAsLines) {
  resident.unload();
  EXPECT_EQ(run_velmak({}), 1);
  EXPECT_EQ(fake.plain_output,
            "Unable to locate resident portion of VELMAK.        \n"
            "Please run KIVO.EXE               \n");
  EXPECT_FALSE(fake.full_screen);
}

TEST_F(StartModesTest, StartOptionErrors) {
  struct Case {
    std::vector<std::string> arguments;
    bool installed;
    std::string expected;
    int status;  // no name at all is wrong use: the usage follows on standard error
  };
  const Case cases[] = {
      {{"-S"}, true, "FILE MUST EXIST IN ORDER TO START IT \n", 2},
      {{"-s", ""}, true, "FILE MUST EXIST IN ORDER TO START IT \n", 2},
      {{"week", "-s"}, false, "VELMAK must be installed before you can START UP a schedule!      \n", 1},
      {{"-S", "nope"}, true, "****VELMAK ERROR****\nFILE MUST EXIST IN ORDER TO START IT \n", 1},
  };
  for (const Case& c : cases) {
    fake.plain_output.clear();
    if (c.installed) {
      install("C:\\VELMAK");
    } else {
      set_installed_area(InstallArea{});
    }
    EXPECT_EQ(run_velmak(c.arguments), c.status) << c.arguments[0];
    EXPECT_EQ(fake.plain_output, c.expected) << c.arguments[0];
    EXPECT_FALSE(fake.full_screen);
    EXPECT_EQ(program.start_option, 1);
  }
}

TEST_F(StartModesTest, ReportGoesBelowTheCursorAndScrollsAtTheBottom) {
  resident.unload();
  video_call(0x0200, 0, 0, (5 << 8) | 30);
  run_velmak({});
  EXPECT_EQ(program.report_pos, screen_pos(6, 1));
  video_call(0x0200, 0, 0, (23 << 8) | 0);
  run_velmak({});
  EXPECT_EQ(program.report_pos, screen_pos(23, 1));
}

TEST_F(StartModesTest, InteractiveModeDrawsTheMainScreen) {
  drive.write_file("VELMAK/VELMAK.EXE", "MZ");
  install("C:\\VELMAK");
  fake.set_clock(HostDateTime{2026, 12, 22, 21, 5, 0, 0});
  EXPECT_EQ(run_velmak({"week"}), -1);  // waiting at the menu
  EXPECT_TRUE(fake.full_screen);
  EXPECT_EQ(screen_text(0, 28, 19), "VELMAK Version 1:53");
  EXPECT_EQ(screen_attribute(0, 28), 2);
  EXPECT_EQ(screen_text(0, 60, 15), "12-22-26  9:05P");
  EXPECT_EQ(screen_text(1, 0, 15), "CURRENT PATH:  ");
  EXPECT_EQ(screen_text(1, 15, 3), "C:\\");
  EXPECT_EQ(screen_text(2, 9, 12), "WEEK    .SKD");
  EXPECT_EQ(screen_attribute(2, 9), 112);
  EXPECT_EQ(screen_text(6, 2, 14), "EDIT .SKD FILE");
  EXPECT_TRUE(screen_attributes_are(6, 2, 27, 112));
  EXPECT_TRUE(screen_attributes_are(8, 2, 27, 14));
  EXPECT_EQ(screen_text(14, 2, 19), "CHANGE CURRENT PATH");
  EXPECT_EQ(static_cast<uint8_t>(screen_text(3, 0, 1)[0]), 201);
  EXPECT_EQ(static_cast<uint8_t>(screen_text(5, 40, 1)[0]), 201);  // credit box
  EXPECT_EQ(screen_text(21, 0, 17), " F1 -  Help      ");
  // The run log was made in the scheduler directory, and the user's directory is current again.
  EXPECT_EQ(drive_map_directory(2), "");
}

TEST_F(StartModesTest, EscapeEndsWithTheScreenClearedInCyan) {
  drive.write_file("VELMAK/VELMAK.EXE", "MZ");
  install("C:\\VELMAK");
  fake.push_key(27);
  EXPECT_EQ(run_velmak({}), 0);
  EXPECT_EQ(screen_text(6, 2, 4), "    ");
  EXPECT_TRUE(screen_attributes_are(0, 0, 80, 3));
  EXPECT_TRUE(video_screen().cursor_visible());
}

TEST_F(StartModesTest, BreakAtTheMenuEndsTheProgram) {
  drive.write_file("VELMAK/VELMAK.EXE", "MZ");
  install("C:\\VELMAK");
  fake.push_break();
  EXPECT_EQ(run_velmak({}), 0);
  EXPECT_TRUE(screen_attributes_are(24, 0, 80, 3));
}

}  // namespace
