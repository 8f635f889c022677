#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/types.h"
#include "files/change_path.h"
#include "path_prompt_fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/video.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

class ChangePathTest : public PathPromptTest {
 protected:
  void SetUp() override {
    PathPromptTest::SetUp();
    host.watch_row = 13;
    host.watch_column = 18;
    host.watch_count = 40;
    drive_c.write_file("UTIL/A.COM", "");
  }
  Ended change_path() {
    return run([] { EXPECT_EQ(change_current_path(), 1); });
  }
};

TEST_F(ChangePathTest, TypedPathBecomesCurrentOnItsDrive) {
  struct Case {
    std::string typed;
    std::string path;
    int drive;
    std::string c_directory;  // drive C's own directory afterwards
  };
  const Case cases[] = {
      {"\\util", "C:\\UTIL", 2, "UTIL"},  // no drive: the current one
      {"..\\UTIL", "C:\\UTIL", 2, "UTIL"}, {"C:\\", "C:\\", 2, ""},
      {"d:\\data", "D:\\DATA", 3, "JOBS"},  // another drive, and C keeps its directory
      {"D:DATA", "D:\\DATA", 3, "JOBS"},
  };
  for (const Case& c : cases) {
    SetUp();
    host.push_text(c.typed);
    host.push_key(key::enter);
    EXPECT_EQ(change_path(), Ended::returned) << c.typed;
    EXPECT_STREQ(screen.current_path, c.path.c_str()) << c.typed;
    EXPECT_EQ(screen.current_drive, c.drive) << c.typed;
    EXPECT_EQ(get_current_drive(), c.drive) << c.typed;
    EXPECT_EQ(drive_map_directory(2), c.c_directory) << c.typed;
    EXPECT_EQ(screen_text(1, 15, static_cast<int>(c.path.size()) + 1), c.path + " ") << c.typed;
    // The whole window is gone, frame and title with it.
    EXPECT_EQ(screen_text(9, 15, 46), std::string(46, ' ')) << c.typed;
    EXPECT_EQ(screen_text(14, 15, 46), std::string(46, ' ')) << c.typed;
    EXPECT_FALSE(video_screen().cursor_visible()) << c.typed;
    TearDown();
  }
}

TEST_F(ChangePathTest, WindowReplacesTheMenuAndTheCreditBox) {
  draw_window(window::credit_box);
  EXPECT_EQ(change_path(), Ended::waiting);
  EXPECT_EQ(screen_text(9, 24, 26), "     CHANGE PATHNAME      ");
  EXPECT_EQ(static_cast<uint8_t>(screen_text(10, 15, 1)[0]), 201);
  EXPECT_EQ(screen_text(11, 16, 19), "ENTER NEW PATHNAME:");
  EXPECT_TRUE(screen_attributes_are(12, 18, 40, 112));
  EXPECT_EQ(screen_text(12, 18, 40), std::string(40, ' '));
  EXPECT_EQ(screen_text(21, 14, 17), " F1 - HELP       ");
  // Window 1's heading and the credit box's frame are erased.
  EXPECT_EQ(screen_text(4, 1, 14), std::string(14, ' '));
  EXPECT_EQ(screen_text(5, 40, 32), std::string(32, ' '));
  EXPECT_EQ(screen.current_window, 6);
  EXPECT_FALSE(video_screen().cursor_visible());
}

// A directory the host has but DOS cannot name is as bad as a missing one:
// as the current path it would break every command and re-invocation built on it.
TEST_F(ChangePathTest, MissingPathOrOneDosCannotNameGivesTheNoticeAndKeepsThePath) {
  for (const char* typed : {"\\NOWHERE", "\\my docs", "C:\\MY DOCS", "\\.config", "\\A.B.C", "\\documents",
                            "\\DOCUMENT", "\\x:y", "\\\x81"}) {
    SetUp();
    for (const char* host_dir : {"My Docs", ".config", "a.b.c", "Documents", "x:y", "\xC3\xBC"}) {
      drive_c.write_file(std::string(host_dir) + "/HELLO.BAT", "");
    }
    host.push_text(typed);
    host.push_key(key::enter);
    host.push_key(key::enter);  // acknowledges the notice
    host.push_key(key::escape);
    EXPECT_EQ(change_path(), Ended::returned) << typed;
    EXPECT_TRUE(host.saw(shown(70), 140)) << typed;
    EXPECT_STREQ(screen.current_path, "C:\\JOBS") << typed;
    EXPECT_EQ(drive_map_directory(2), "JOBS") << typed;
    EXPECT_EQ(get_current_drive(), 2) << typed;
    EXPECT_EQ(screen_text(13, 18, 38), std::string(38, ' ')) << typed;
    TearDown();
  }
}

TEST_F(ChangePathTest, AfterTheNoticeOrAnAbandonedEditThePromptAsksAgain) {
  host.push_text("\\NOWHERE");
  host.push_key(key::enter);
  host.push_key(key::enter);  // the notice
  host.push_text("d:\\data");
  host.push_key(key::escape);  // abandons the edit of a path that exists
  EXPECT_EQ(change_path(), Ended::waiting);
  EXPECT_EQ(screen_text(12, 18, 40), std::string(40, ' '));
  EXPECT_EQ(screen_text(21, 14, 46), " F1 - HELP       Enter any valid pathname.    ");
  EXPECT_STREQ(screen.current_path, "C:\\JOBS");
}

TEST_F(ChangePathTest, EditingShowsItsKeysAndTheTailOfALongText) {
  const std::string typed = "\\" + std::string(69, 'x');
  host.push_text(typed);
  EXPECT_EQ(change_path(), Ended::waiting);
  EXPECT_EQ(screen_text(21, 14, 17), " <ENTER> - Done  ");
  // 64 characters are kept and the last 39 of them are in the field.
  EXPECT_EQ(screen_text(12, 18, 39), std::string(39, 'X'));
  EXPECT_TRUE(video_screen().cursor_visible());
}

// A help file whose page p reads HELP PAGE p.
std::string numbered_help_file() {
  std::string index;
  std::string pages;
  for (int page = 0; page < 50; ++page) {
    const int offset = 100 + static_cast<int>(pages.size());
    index += static_cast<char>(offset & 0xFF);
    index += static_cast<char>(offset >> 8);
    pages += "\r\nHELP PAGE " + std::to_string(page) + "~\xFF";
  }
  return index + pages;
}

TEST_F(ChangePathTest, KeysOutsideAnEditRingOrShowTheHelpOfThisCommand) {
  const std::string help_file = numbered_help_file();
  drive_c.write_file("VELMAK/VELMAK.HLP", help_file);
  std::memcpy(help.help_index, help_file.data(), help_index_size);  // as start-up reads it
  help.help_missing = 0;
  host.watch_row = 5;
  host.watch_column = 36;
  host.watch_count = 36;
  host.push_extended(key::f2);  // bell
  host.push_key(key::enter);    // bell: not a character of the path
  host.push_extended(key::f1);
  host.push_key(key::escape);  // leaves the help
  EXPECT_EQ(change_path(), Ended::waiting);
  EXPECT_TRUE(host.saw("HELP PAGE 19", 2));
  EXPECT_EQ(host.bell_count, 2);
  EXPECT_EQ(screen.current_window, 6);
  EXPECT_EQ(screen_text(9, 24, 26), "     CHANGE PATHNAME      ");
  EXPECT_TRUE(screen_attributes_are(12, 18, 40, 112));
  EXPECT_EQ(drive_map_directory(2), "JOBS");
  host.push_key(key::escape);
  EXPECT_EQ(change_path(), Ended::returned);
  EXPECT_STREQ(screen.current_path, "C:\\JOBS");
}

}  // namespace
