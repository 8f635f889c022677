#include "files/choose_schedule_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chooser_fixture.h"
#include "files/file_list.h"
#include "schedule/schedule_table.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

const std::string no_file_name = "   NO FILE  ";

std::string message(MessageId id) {
  std::string text = message_text(id);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class ChooseScheduleFileTest : public ChooserTest {
 protected:
  void write_numbered_files(int count) {
    for (int i = 0; i < count; ++i) {
      char base[16] = {};
      std::snprintf(base, sizeof base, "N%03d", i);
      write_schedule(base, 1);
    }
  }
  int choose() {
    return run([] { return choose_schedule_file(); });
  }
  void push_scans(const std::vector<uint8_t>& scan_codes) {
    for (const uint8_t scan : scan_codes) {
      fake.push_extended(scan);
    }
  }
  // Reverse-video cells among the ten rows of names: one name is eight.
  static int reverse_cells() {
    int cells = 0;
    for (int row = 8; row <= 17; ++row) {
      for (int column = 6; column <= 77; ++column) {
        cells += screen_attribute(row, column) == 0x70 ? 1 : 0;
      }
    }
    return cells;
  }
};

std::vector<uint8_t> times(int count, uint8_t scan) { return std::vector<uint8_t>(static_cast<size_t>(count), scan); }

std::vector<uint8_t> operator+(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST_F(ChooseScheduleFileTest, ArrowsMoveOverTheNamesAndStopAtTheEndsOfTheList) {
  const struct Case {
    const char* what;
    int count;
    std::vector<uint8_t> scans;
    int row;
    int column;
  } cases[] = {
      {"right on the seventh of seven names", 7, times(7, key::right), 8, 67},
      {"right on the seventh of eight names", 8, times(7, key::right), 9, 7},
      {"left on the first name of row 9", 8, times(7, key::right) + times(1, key::left), 8, 67},
      {"every arrow on a single name", 1, {key::left, key::up, key::right, key::down}, 8, 7},
      {"down with no name below", 10, times(3, key::right) + times(1, key::down), 8, 37},
      {"down with a name below", 10, times(2, key::right) + times(1, key::down), 9, 27},
      {"down from the last row", 10, times(9, key::right) + times(1, key::down), 9, 27},
      {"up from the second row", 10, times(9, key::right) + times(1, key::up), 8, 27},
      {"up from the first row", 10, times(1, key::up), 8, 7},
      {"left on the first name", 10, times(1, key::left), 8, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(drive.root() / "JOBS");
    write_numbered_files(c.count);
    push_scans(c.scans);
    EXPECT_EQ(choose(), -1);
    EXPECT_TRUE(screen_attributes_are(c.row, c.column, 8, 0x70));
    EXPECT_EQ(reverse_cells(), 8) << "the name left behind is drawn yellow again";
    EXPECT_EQ(fake.bell_count, 0);
  }
}

TEST_F(ChooseScheduleFileTest, OtherExtendedKeysAreIgnoredAndOrdinaryKeysBeep) {
  write_numbered_files(3);
  push_scans({key::page_down, key::home, key::f3, key::right});
  fake.push_text("x\t");
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(fake.bell_count, 2);
  EXPECT_EQ(highlighted_name(3), 1);
}

TEST_F(ChooseScheduleFileTest, EnterLoadsTheHighlightedFileAndRestoresTheCallersWindow) {
  write_schedule("PAY", 3);
  write_schedule("WEEK", 2);
  const std::string week_before = read_jobs_file("WEEK.SKD");
  push_scans({key::right});
  fake.push_key(key::enter);
  EXPECT_EQ(choose(), 1);
  EXPECT_STREQ(screen.current_file_name, "WEEK    .SKD");
  EXPECT_EQ(screen.no_file, 0);
  EXPECT_EQ(schedule_table.line_count, 2);
  EXPECT_STREQ(schedule_table.lines[1].command_text, "C:\\JOBS\\PROG1");
  EXPECT_EQ(schedule_table.lines[2].command_text[0], '\0');
  EXPECT_EQ(screen_text(2, 9, 12), "WEEK    .SKD");
  EXPECT_TRUE(screen_attributes_are(2, 9, 12, 0x70));
  EXPECT_EQ(screen.current_window, window::main_menu);
  EXPECT_EQ(screen_text(3, 0, 1), "\xC9") << "the caller's frame is drawn again";
  EXPECT_EQ(row_text(8, 31, 47), "") << "the list is gone";
  EXPECT_EQ(read_jobs_file("WEEK.SKD"), week_before);
}

TEST_F(ChooseScheduleFileTest, ARefusedFileShowsItsMessageAndKeepsTheListAndItsHighlight) {
  const struct Case {
    const char* what;
    std::string bytes;  // the second file, ZED.SKD; empty: a proper schedule
    bool read_only;
    MessageId message;
  } cases[] = {
      {"renamed outside the program", schedule_header("OLD") + schedule_line(0), false, 52},
      {"header in lower case", schedule_header("zed") + schedule_line(0), false, 52},
      {"garbage", std::string(400, '\x5A'), false, 52},
      {"empty file", "", false, 52},
      {"header cut short", schedule_header("ZED").substr(0, 6), false, 52},
      {"read-only", schedule_header("ZED") + schedule_line(0), true, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool acknowledged : {false, true}) {
      std::filesystem::remove_all(drive.root() / "JOBS");
      write_schedule("AAA", 1);
      drive.write_file("JOBS/ZED.SKD", c.bytes);
      if (c.read_only) {
        std::filesystem::permissions(drive.root() / "JOBS" / "ZED.SKD", std::filesystem::perms::owner_read);
      }
      set_current_file(nullptr);
      screen.current_window = window::main_menu;
      push_scans({key::right});
      fake.push_key(key::enter);
      if (acknowledged) {
        fake.push_key(key::enter);
      }
      EXPECT_EQ(choose(), -1);
      if (!acknowledged) {
        EXPECT_EQ(row_text(18, 7, 71), message(c.message));
        continue;
      }
      EXPECT_EQ(row_text(18, 7, 71), "") << "the message is gone after ENTER";
      EXPECT_EQ(highlighted_name(2), 1);
      EXPECT_EQ(screen.current_window, window::chooser);
      EXPECT_EQ(screen.no_file, 1);
      EXPECT_EQ(std::string(screen.current_file_name), no_file_name);
      EXPECT_EQ(read_jobs_file("ZED.SKD"), c.bytes);
    }
  }
}

TEST_F(ChooseScheduleFileTest, TheReadOnlyMessageEndsInsideTheFrame) {
  trim_messages();
  write_schedule("ZED", 1);
  std::filesystem::permissions(drive.root() / "JOBS" / "ZED.SKD", std::filesystem::perms::owner_read);
  set_current_file(nullptr);
  screen.current_window = window::main_menu;
  fake.push_key(key::enter);
  EXPECT_EQ(choose(), -1);
  const std::string text = "This file cannot be started or edited. It has READ ONLY attribute.";
  EXPECT_EQ(screen_text(18, 7, static_cast<int>(text.size()) + 1), text + " ");
  EXPECT_EQ(screen_text(18, 78, 1), "\xBA") << "the right edge of the frame";
}

TEST_F(ChooseScheduleFileTest, F2CreatesANewFileUnderTheTypedNameInUpperCase) {
  const struct Case {
    const char* typed;
    const char* base;
  } cases[] = {{"pay", "PAY"}, {"Week1", "WEEK1"}, {"abcdefghij", "ABCDEFGH"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::filesystem::remove_all(drive.root() / "JOBS");
    write_schedule("AAA", 1);
    set_current_file(nullptr);
    screen.current_window = window::main_menu;
    push_scans({key::f2});
    fake.push_text(c.typed);
    fake.push_key(key::enter);
    EXPECT_EQ(choose(), 1);
    EXPECT_EQ(std::string(screen.current_file_name), padded(c.base));
    EXPECT_EQ(read_jobs_file(std::string(c.base) + ".SKD"), schedule_header(c.base)) << "the header record alone";
    EXPECT_EQ(schedule_table.line_count, 0);
    EXPECT_EQ(schedule_table.lines[0].command_text[0], '\0') << "the list's names are gone from the table";
    EXPECT_EQ(screen_text(2, 9, 12), padded(c.base));
    EXPECT_EQ(screen.current_window, window::main_menu);
  }
}

TEST_F(ChooseScheduleFileTest, F2WithTheNameOfAnExistingFileOpensItUnchanged) {
  write_schedule("AAA", 1);
  write_schedule("PAY", 3);
  const std::string before = read_jobs_file("PAY.SKD");
  push_scans({key::f2});
  fake.push_text("pay\r");
  EXPECT_EQ(choose(), 1);
  EXPECT_EQ(read_jobs_file("PAY.SKD"), before);
  EXPECT_EQ(schedule_table.line_count, 3);
  EXPECT_STREQ(schedule_table.lines[2].command_text, "C:\\JOBS\\PROG2");
}

TEST_F(ChooseScheduleFileTest, ANewNameThatCannotBeCreatedIsReportedAndTheListStays) {
  const struct Case {
    const char* typed;  // "\b" is Backspace
    const char* name;
  } cases[] = {
      {"x\b", "        .SKD"},  // the first character deleted before ENTER
      {"a.b", "A.B     .SKD"},
      {"a*b", "A*B     .SKD"},
      {"a?", "A?      .SKD"},
      {"a/b", "A/B     .SKD"},
      // Names the list would never show again.
      {" pay", " PAY    .SKD"},
      {"a b", "A B     .SKD"},
      {"\x81x", "\x81X      .SKD"},
      {"a+b", "A+B     .SKD"},
  };
  for (const Case& c : cases) {
    for (const bool acknowledged : {false, true}) {
      SCOPED_TRACE(std::string(c.typed) + (acknowledged ? ", acknowledged" : ""));
      std::filesystem::remove_all(drive.root() / "JOBS");
      write_schedule("AAA", 1);
      set_current_file(nullptr);
      push_scans({key::f2});
      fake.push_text(c.typed);
      fake.push_key(key::enter);
      if (acknowledged) {
        fake.push_key(key::enter);
      }
      EXPECT_EQ(choose(), -1);
      std::vector<std::string> files;
      for (const auto& entry : std::filesystem::directory_iterator(drive.root() / "JOBS")) {
        files.push_back(entry.path().filename().string());
      }
      EXPECT_EQ(files, std::vector<std::string>{"AAA.SKD"});
      if (!acknowledged) {
        EXPECT_EQ(std::string(screen.current_file_name), c.name);
        EXPECT_EQ(screen_text(18, 7, 48), std::string(message_text(50)) + std::string(1, ' ') + message_text(39));
        EXPECT_TRUE(screen_attributes_are(18, 7, 23, 0x0E));
        continue;
      }
      EXPECT_EQ(row_text(18, 7, 71), "");
      EXPECT_EQ(row_text(19, 7, 71), "") << "the prompt is taken away";
      EXPECT_EQ(highlighted_name(1), 0);
      EXPECT_EQ(screen.no_file, 1);
      EXPECT_EQ(std::string(screen.current_file_name), no_file_name);
    }
  }
}

TEST_F(ChooseScheduleFileTest, EscapeLeavesTheChoosersWindowOnScreen) {
  write_schedule("AAA", 1);
  fake.push_key(key::escape);
  EXPECT_EQ(choose(), 27);
  EXPECT_EQ(screen.current_window, window::chooser);
  EXPECT_EQ(screen_text(4, 36, 11), " DIRECTORY ");
  EXPECT_EQ(screen.no_file, 1);
}

TEST_F(ChooseScheduleFileTest, EscapeAtTheNewNamePromptGoesBackToTheList) {
  write_schedule("AAA", 1);
  push_scans({key::f2});
  fake.push_text("pa");
  fake.push_key(key::escape);
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(row_text(19, 7, 71), "");
  EXPECT_EQ(highlighted_name(1), 0);
  EXPECT_FALSE(std::filesystem::exists(drive.root() / "JOBS" / "PA.SKD"));
}

TEST_F(ChooseScheduleFileTest, UnderStartUpThereIsNoCreationFromTheList) {
  write_schedule("AAA", 0);
  write_schedule("BBB", 1);
  screen.current_window = window::start_up;
  draw_window(window::start_up);
  // F2, then F1 and back: the create entry stays off the key help.
  push_scans({key::f2});
  fake.push_key(key::enter);
  push_scans({key::f1});
  fake.push_key(key::escape);
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(row_text(22, 6, 26), "");
  EXPECT_TRUE(screen_attributes_are(22, 6, 26, 0x70));
  EXPECT_EQ(row_text(21, 6, 10), "F1 - Help");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.root() / "JOBS"), {}), 2) << "nothing created";

  for (const bool blank_file : {false, true}) {
    SCOPED_TRACE(blank_file);
    screen.current_window = window::start_up;
    if (blank_file) {
      fake.push_key(key::enter);  // AAA has no line
    } else {
      push_scans({key::f2});
    }
    EXPECT_EQ(choose(), -1);
    EXPECT_EQ(row_text(18, 7, 71), message(blank_file ? 75 : 74));
  }
}

TEST_F(ChooseScheduleFileTest, F1ShowsPage20AndThenTheListAsItWas) {
  write_numbered_files(9);
  push_scans({key::right, key::right, key::f1});
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(shown_help_page(), "PAGE 20");

  push_scans({key::right, key::right, key::f1});
  fake.push_key(key::escape);
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(highlighted_name(9), 2);
  EXPECT_EQ(screen_text(8, 7, 8), "N000    ");
  EXPECT_EQ(screen_text(9, 7, 8), "N007    ");
}

TEST_F(ChooseScheduleFileTest, F1AtTheNewNamePromptShowsPage25AndThenThePromptAgain) {
  write_numbered_files(2);
  push_scans({key::f2, key::f1});
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(shown_help_page(), "PAGE 25");

  push_scans({key::right, key::f2, key::f1});
  fake.push_key(key::escape);
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(row_text(19, 7, 40), message(53));
  EXPECT_TRUE(screen_attributes_are(19, 47, 9, 0x70));
  EXPECT_EQ(highlighted_name(2), 1);
}

TEST_F(ChooseScheduleFileTest, AnEmptyDirectoryGoesStraightToTheNewNamePrompt) {
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(row_text(18, 7, 71), message(73));
  EXPECT_TRUE(screen_attributes_are(18, 7, 42, 0x0C));
  EXPECT_EQ(row_text(19, 7, 40), message(53));
  EXPECT_TRUE(screen_attributes_are(19, 47, 9, 0x70));

  fake.push_key(key::escape);
  EXPECT_EQ(choose(), 27);
  EXPECT_EQ(row_text(4, 5, 74), "") << "the whole chooser window is erased";
  EXPECT_EQ(row_text(5, 5, 74), "");
}

TEST_F(ChooseScheduleFileTest, InAnEmptyDirectoryTheFirstFileIsAskedForUntilItIsMadeAndEndsInTheEditorsWindow) {
  for (const WindowType caller : {window::main_menu, window::start_up}) {
    SCOPED_TRACE(caller);
    std::filesystem::remove_all(drive.root() / "JOBS");
    std::filesystem::create_directories(drive.root() / "JOBS");
    screen.current_window = caller;
    set_current_file(nullptr);
    fake.push_text(" \b\r\r");  // an empty name, refused; then asked again
    fake.push_text("first\r");
    EXPECT_EQ(choose(), 1);
    EXPECT_EQ(std::string(screen.current_file_name), padded("FIRST"));
    EXPECT_EQ(read_jobs_file("FIRST.SKD"), schedule_header("FIRST"));
    EXPECT_EQ(screen.current_window, window::editor);
    EXPECT_EQ(screen_text(4, 36, 11), message_text(11));
    EXPECT_EQ(screen_text(2, 9, 12), padded("FIRST"));
    EXPECT_EQ(screen.no_file, 0);
  }
}

TEST_F(ChooseScheduleFileTest, OfAHundredFilesTheFirstSeventyFoundAreListed) {
  write_numbered_files(100);
  push_scans(times(9, key::down) + times(8, key::right));
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(chooser.chooser_count, 70);
  EXPECT_EQ(highlighted_name(70), 69);
  EXPECT_EQ(screen_text(17, 67, 8), "N069    ");
  EXPECT_EQ(row_text(18, 6, 72), "");
  EXPECT_EQ(std::string(file_list_slot(70), 8), std::string(8, '\0'));
}

TEST_F(ChooseScheduleFileTest, OnlyNamesThatFitEightDotThreeAreListed) {
  for (const char* name : {"LONGNAME9.SKD", "a.b.skd", "NOTSKD.TXT", "pay.skd", "SKD", "WEEK.SKDX"}) {
    drive.write_file(std::string("JOBS/") + name, schedule_header("PAY"));
  }
  std::filesystem::create_directories(drive.root() / "JOBS" / "DIR.SKD");
  EXPECT_EQ(choose(), -1);
  EXPECT_EQ(chooser.chooser_count, 1);
  EXPECT_EQ(screen_text(8, 7, 8), "PAY     ");
  fake.push_key(key::enter);
  EXPECT_EQ(choose(), 1) << "a lower-case host name opens under its DOS name";
  EXPECT_STREQ(screen.current_file_name, "PAY     .SKD");
}

}  // namespace
