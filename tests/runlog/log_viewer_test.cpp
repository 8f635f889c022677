// The log viewer's screen: the list, its moves through the 26-entry window,
// the counts, help, remake and leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "log_viewer_fixture.h"
#include "runlog/list_lines.h"
#include "screen/keys.h"
#include "screen/screen_output.h"
#include "support/numbered_help.h"

namespace {

std::string describe(const std::vector<int32_t>& entries) {
  return entries.empty() ? "none" : std::to_string(entries.front()) + ".." + std::to_string(entries.back());
}

TEST_F(LogViewerTest, OneEntryIsShownHighlightedWithItsFieldsAndCounts) {
  write_log(1);
  EXPECT_EQ(run_viewer({key::up, key::down}), -1);
  const ShownList shown = shown_list();
  EXPECT_EQ(shown.entries, std::vector<int32_t>{1});
  EXPECT_EQ(shown.highlighted_row, 0);
  EXPECT_EQ(shown.total, "1");
  EXPECT_EQ(shown.current, "1");
  EXPECT_EQ(fake.bell_count, 0);
  EXPECT_EQ(screen_text(8, 6, 30), "C:\\JOBS\\PROG1" + std::string(17, ' '));
  EXPECT_EQ(screen_text(8, 39, 7), " 9:05A ");
  EXPECT_EQ(screen_text(8, 50, 8), "01-02-27");
  EXPECT_EQ(screen_text(8, 69, 2), "W ");
  EXPECT_EQ(screen_text(4, 5, 4), ".EXE");
  EXPECT_EQ(screen_text(4, 35, 12), "VELMAK  .LOG");
  EXPECT_EQ(screen_text(19, 7, 32), " TOTAL LINES: 1    CURRENT LINE:");
  EXPECT_EQ(screen_text(21, 68, 9), "Finished ");
  EXPECT_EQ(screen_text(22, 68, 9), "Waiting  ");
  EXPECT_EQ(screen_text(23, 68, 9), "Cancelled");
  EXPECT_TRUE(screen_attributes_are(23, 68, 9, 0x70));
  EXPECT_TRUE(screen_attributes_are(19, 21, 5, 0x0E));
}

struct MoveCase {
  int32_t log_size;
  std::vector<int> keys;
  const char* keys_text;
  int32_t first_shown;
  int32_t last_shown;
  int highlighted_row;
  int32_t current;
};

TEST_F(LogViewerTest, MovesShiftAndReloadTheWindowAtItsEnds) {
  const std::vector<int> end{key::end};
  const MoveCase cases[] = {
      {30, repeated(key::down, 9), "9 DOWN", 1, 10, 9, 10},
      {30, repeated(key::down, 10), "10 DOWN", 2, 11, 9, 11},
      {30, repeated(key::down, 25), "25 DOWN", 17, 26, 9, 26},
      {30, repeated(key::down, 26), "26 DOWN (window shift)", 18, 27, 9, 27},
      {30, repeated(key::down, 40), "40 DOWN", 21, 30, 9, 30},
      {30, repeated(key::down, 26) + repeated(key::up, 14), "26 DOWN, 14 UP", 13, 22, 0, 13},
      {30, repeated(key::down, 26) + std::vector<int>{key::home}, "26 DOWN, HOME", 1, 10, 0, 1},
      {30, end, "END", 21, 30, 9, 30},
      {30, end + repeated(key::up, 9), "END, 9 UP", 21, 30, 0, 21},
      {30, end + repeated(key::up, 25), "END, 25 UP", 5, 14, 0, 5},
      {30, end + repeated(key::up, 26), "END, 26 UP (reload from 1)", 4, 13, 0, 4},
      {30, end + repeated(key::up, 32), "END, 32 UP", 1, 10, 0, 1},
      {40, end + repeated(key::up, 25), "END, 25 UP", 15, 24, 0, 15},
      {40, end + repeated(key::up, 26), "END, 26 UP (13 back)", 14, 23, 0, 14},
      {40, end + repeated(key::up, 26) + std::vector<int>{key::end}, "END, 26 UP, END", 31, 40, 9, 40},
      {10, end, "END", 1, 10, 9, 10},
      {11, end, "END", 2, 11, 9, 11},
      {5, end, "END", 1, 5, 4, 5},
      {26, end + std::vector<int>{key::home}, "END, HOME", 1, 10, 0, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.log_size) + " entries, " + c.keys_text);
    restart();
    write_log(c.log_size);
    EXPECT_EQ(run_viewer(c.keys), -1);
    const ShownList shown = shown_list();
    EXPECT_EQ(describe(shown.entries), describe(entry_range(c.first_shown, c.last_shown)));
    EXPECT_EQ(shown.entries, entry_range(c.first_shown, c.last_shown));
    EXPECT_EQ(shown.highlighted_row, c.highlighted_row);
    EXPECT_EQ(shown.current, std::to_string(c.current));
    EXPECT_EQ(shown.total, std::to_string(c.log_size));
    EXPECT_EQ(fake.bell_count, 0);
  }
}

TEST_F(LogViewerTest, ALogBeyondSixteenBitCountsMovesAndShowsItsEntries) {
  write_sparse_log(100001, 60);
  EXPECT_EQ(run_viewer({key::end}), -1);
  ShownList shown = shown_list();
  EXPECT_EQ(shown.entries, entry_range(99992, 100001));
  EXPECT_EQ(shown.highlighted_row, 9);
  // Both figures in the same short form, the total clear of the label beside it.
  EXPECT_EQ(screen_text(19, 7, 38), " TOTAL LINES: 100K CURRENT LINE: 100K ");

  restart();
  write_sparse_log(100001, 60);
  EXPECT_EQ(run_viewer(std::vector<int>{key::end} + repeated(key::up, 26)), -1);
  shown = shown_list();
  EXPECT_EQ(shown.entries, entry_range(99975, 99984));
  EXPECT_EQ(shown.highlighted_row, 0);
  EXPECT_EQ(shown.current, "99975");

  restart();
  write_sparse_log(100001, 60);
  EXPECT_EQ(run_viewer({key::end, key::up, key::home}), -1);
  shown = shown_list();
  EXPECT_EQ(shown.entries, entry_range(1, 10));
  EXPECT_EQ(shown.current, "1");
}

TEST_F(LogViewerTest, AnEmptyOrMissingLogHasNoEntriesAndIgnoresTheMoves) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing log" : "header only");
    restart();
    if (!missing) {
      write_log(0);
    }
    EXPECT_EQ(run_viewer({key::up, key::down, key::home, key::end}), -1);
    const ShownList shown = shown_list();
    EXPECT_TRUE(shown.entries.empty());
    EXPECT_EQ(shown.highlighted_row, -1);
    EXPECT_EQ(shown.total, "0");
    EXPECT_EQ(shown.current, "0");
    EXPECT_EQ(screen_text(4, 5, 4), "    ");
    EXPECT_EQ(fake.bell_count, 0);
  }
}

TEST_F(LogViewerTest, OtherKeysBeepAndChangeNothing) {
  write_log(3);
  fake.push_extended(key::down);
  fake.push_key('X');
  fake.push_extended(key::f3);
  fake.push_extended(key::page_down);
  EXPECT_EQ(run_viewer({}), -1);
  EXPECT_EQ(fake.bell_count, 3);
  EXPECT_EQ(shown_list().highlighted_row, 1);
}

TEST_F(LogViewerTest, EscapeLeavesForTheUsersDirectoryWithTheWindowErased) {
  write_log(3);
  EXPECT_EQ(run_viewer({key::down}, true), 1);
  EXPECT_EQ(where(), "C:\\JOBS");
  for (int row = 4; row <= 20; ++row) {
    EXPECT_EQ(screen_text(row, 5, 74), std::string(74, ' ')) << "row " << row;
  }
  EXPECT_EQ(log().size(), 4u * 150);
}

TEST_F(LogViewerTest, HelpShowsPageFifteenAndTheListComesBack) {
  write_log(12);
  EXPECT_EQ(run_viewer({key::down, key::f1}), -1);
  EXPECT_EQ(shown_help_label(), "PAGE 15");

  restart();
  write_log(12);
  fake.push_extended(key::down);
  fake.push_extended(key::f1);
  fake.push_key(key::escape);  // leaves the help
  EXPECT_EQ(run_viewer({}), -1);
  const ShownList shown = shown_list();
  EXPECT_EQ(shown.entries, entry_range(1, 10));
  EXPECT_EQ(shown.highlighted_row, 1);
  EXPECT_EQ(shown.total, "12");
  EXPECT_EQ(shown.current, "2");
  EXPECT_EQ(screen_text(19, 26, 13), "CURRENT LINE:");
  EXPECT_EQ(screen_text(22, 68, 7), "Waiting");
}

TEST_F(LogViewerTest, RemakeAnsweredNoKeepsTheLogAndTheList) {
  write_log(3);
  EXPECT_EQ(run_viewer({key::f2}), -1);
  EXPECT_EQ(screen_text(18, 7, 39), "VELMAK.LOG WILL BE DESTROYED, OK? Y/N? ");
  EXPECT_TRUE(screen_attributes_are(18, 7, 39, 0x0C));

  restart();
  write_log(3);
  fake.push_extended(key::f2);
  fake.push_key('n');
  EXPECT_EQ(run_viewer({}), -1);
  EXPECT_EQ(screen_text(18, 7, 50), std::string(50, ' '));
  EXPECT_EQ(shown_list().entries, entry_range(1, 3));
  EXPECT_EQ(log().size(), 4u * 150);
}

TEST_F(LogViewerTest, RemakeAnsweredYesLeavesTheHeaderAloneInTheSchedulerDirectory) {
  for (const bool help_first : {false, true}) {
    SCOPED_TRACE(help_first ? "after help" : "at once");
    restart();
    write_log(3);
    if (help_first) {
      // The help returns to the user's directory; the log is still made in its own.
      fake.push_extended(key::f1);
      fake.push_key(key::escape);
    }
    fake.push_extended(key::f2);
    fake.push_key('Y');
    EXPECT_EQ(run_viewer({}), 1);
    EXPECT_EQ(log(), log_header());
    EXPECT_FALSE(std::filesystem::exists(drive.root() / "JOBS" / "VELMAK.LOG"));
    EXPECT_EQ(where(), "C:\\JOBS");
    EXPECT_EQ(screen_text(8, 6, 30), std::string(30, ' '));
  }
}

TEST_F(LogViewerTest, ARemakeThatCannotWriteTheLogSaysSoAndKeepsViewing) {
  const std::filesystem::path path = drive.root() / "VELMAK" / "VELMAK.LOG";
  for (const bool acknowledged : {false, true}) {
    SCOPED_TRACE(acknowledged ? "after ENTER" : "the message");
    restart();
    write_log(3);
    const std::string before = log();
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    fake.push_extended(key::f2);
    fake.push_key('Y');
    if (acknowledged) {
      fake.push_key(13);
      fake.push_extended(key::down);
    }
    EXPECT_EQ(run_viewer({}), -1);
    if (acknowledged) {
      // The viewer goes on with its list.
      EXPECT_EQ(screen_text(18, 7, 61), std::string(61, ' '));
      EXPECT_EQ(shown_list().entries, entry_range(1, 3));
      EXPECT_EQ(shown_list().current, "2");
    } else {
      EXPECT_EQ(screen_text(18, 7, 61), "VELMAK.LOG IS READ ONLY OR CANNOT BE WRITTEN, LEFT AS IT WAS ");
    }
    EXPECT_EQ(log(), before);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
}

class ShowNumberTest : public HostTest {};

TEST_F(ShowNumberTest, DecimalUpToFiveDigitsThenThousandsOrMillionsRoundedDown) {
  struct Case {
    int32_t value;
    const char* shown;
  };
  const Case cases[] = {
      {0, "0    "},        {9999, "9999 "},      {10000, "10000"},      {10999, "10999"},
      {65535, "65535"},    {99999, "99999"},     {100000, "100K "},     {100999, "100K "},
      {101000, "101K "},   {999999, "999K "},    {1000000, "1000K"},    {9999999, "9999K"},
      {10000000, "10M  "}, {999999999, "999M "}, {1000000000, "1000M"}, {2147483647, "2147M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    put_message("1234567890XX", 0x07, screen_pos(19, 21));
    show_number(screen_pos(19, 21), c.value);
    EXPECT_EQ(screen_text(19, 21, 5), c.shown);
    EXPECT_TRUE(screen_attributes_are(19, 21, 5, 0x0E));
    EXPECT_EQ(screen_text(19, 26, 2), "67") << "nothing written past the fifth cell";
  }
}

}  // namespace
