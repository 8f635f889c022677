// Saving and leaving the schedule editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/edit_schedule.h"
#include "editor/editor_state.h"
#include "schedule/schedule_table.h"
#include "schedule_editor_fixture.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

using namespace editor_keys;

class LeavingTest : public ScheduleEditorTest {
 protected:
  // Three lines out of start order, each marked as run.
  void SetUp() override {
    ScheduleEditorTest::SetUp();
    put_daily_line(0, "11:00A");
    put_daily_line(1, " 9:00A");
    put_daily_line(2, "10:00A");
    for (int line = 0; line < 3; ++line) {
      schedule_table.lines[line].run_mark = RunMark::has_run;
    }
    write_week_from_table();
    before = week_bytes();
  }
  // The start times of the file's lines, in the file's order, with their run marks.
  std::vector<std::string> saved_starts() const {
    std::vector<std::string> starts;
    for (const ScheduleRecord& line : week_lines()) {
      starts.push_back(std::string(line.start_time) + (line.run_mark == RunMark::due ? "" : " run"));
    }
    return starts;
  }
  std::string before;
};

const std::vector<std::string> in_start_order = {" 9:00A", "10:00A", "11:00A"};

TEST_F(LeavingTest, F3WithoutChangesWritesNothingAndF6WritesAlways) {
  push({f3});
  EXPECT_EQ(run_editor(), 1);
  EXPECT_EQ(week_bytes(), before);
  EXPECT_EQ(screen_text(4, 36, 11), std::string(11, ' ')) << "the editor's window is erased";

  push({f6});
  EXPECT_EQ(run_editor(), 64);
  EXPECT_EQ(saved_starts(), in_start_order) << "start order, run marks cleared";
  EXPECT_STREQ(schedule_table.lines[0].start_time, "11:00A") << "the table keeps the editor's order";
}

TEST_F(LeavingTest, F3SavesChangesInStartOrder) {
  push({left});
  push_text("3\t");
  push({f3});
  EXPECT_EQ(run_editor(), 1);
  EXPECT_EQ(saved_starts(), in_start_order);
  EXPECT_STREQ(week_lines()[2].how_often, "03");
}

TEST_F(LeavingTest, ASaveAfterADeletionLeavesOnlyTheLinesThatAreLeft) {
  push({f4, typed('y'), f3});
  EXPECT_EQ(run_editor(), 1);
  EXPECT_EQ(week_bytes().size(), 3u * 150);
  EXPECT_EQ(saved_starts(), (std::vector<std::string>{" 9:00A", "10:00A"}));
}

TEST_F(LeavingTest, EscapeAsksOnlyWhenSomethingChanged) {
  push({escape});
  EXPECT_EQ(run_editor(), 1);
  EXPECT_TRUE(errors().empty());

  push({f4, typed('y'), escape, typed('n')});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(screen_text(18, 7, 60), std::string(60, ' ')) << "the question is erased";
  EXPECT_TRUE(screen_attributes_are(18, 7, 60, 0x0E));
  EXPECT_EQ(screen.current_window, window::editor);
  EXPECT_EQ(schedule_table.line_count, 2) << "the change is still there";

  push({f4, typed('y'), escape});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(screen_text(18, 7, 57), "CHANGES HAVE BEEN MADE, DO YOU STILL WANT TO ESCAPE Y/N? ");
  EXPECT_TRUE(screen_attributes_are(18, 7, 57, 0x0C));

  push({f4, typed('y'), escape, typed('y')});
  EXPECT_EQ(run_editor(), 1);
  EXPECT_EQ(week_bytes(), before);
}

TEST_F(LeavingTest, F5ForgetsTheFileAndRunsTheChooser) {
  drive.write_file("PAY.SKD", std::string("PAY     .SKD\0\x1a", 14) + std::string(136, '\0'));
  const struct Case {
    const char* what;
    std::vector<Key> keys;
    bool saved;
  } cases[] = {
      {"no changes: no question", {f5}, false},
      {"changes answered N are lost", {f4, typed('y'), f5, typed('n')}, false},
      {"changes answered Y are saved", {f4, typed('y'), f5, typed('y')}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drive.write_file("WEEK.SKD", before);
    set_current_file("week");
    screen.current_window = window::main_menu;
    push(c.keys);
    EXPECT_EQ(run_editor(), -1);
    EXPECT_EQ(screen.current_window, window::chooser);
    EXPECT_EQ(screen.no_file, 1);
    EXPECT_EQ(screen_text(2, 9, 12), "   NO FILE  ");
    EXPECT_EQ(screen_text(8, 7, 8), "PAY     ");
    EXPECT_EQ(screen_text(8, 17, 8), "WEEK    ");
    EXPECT_EQ(week_bytes().size(), c.saved ? 3u * 150 : 4u * 150);
  }

  // Another file chosen there is edited from the start; ESC in the list leaves.
  push({f5, enter, escape});
  EXPECT_EQ(run_editor(), 1);
  EXPECT_STREQ(screen.current_file_name, "PAY     .SKD");
  push({f5, escape});
  EXPECT_EQ(run_editor(), 0);
  EXPECT_EQ(screen_text(4, 36, 11), std::string(11, ' '));
}

TEST_F(LeavingTest, F5AnsweredYWithAnIncompleteLineStaysInTheEditor) {
  push({end});
  push_text("hello\t");
  push({f5, typed('y'), enter});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(errors(), std::vector<std::string>{error_line(63)});
  EXPECT_EQ(screen.current_window, window::editor);
  EXPECT_EQ(week_bytes(), before);
}

TEST_F(LeavingTest, ASaveThatFailsIsShownAndTheEditorStays) {
  for (const Key& leave : {f3, f6}) {
    SCOPED_TRACE(leave.code);
    meddler.seen.clear();
    drive.write_file("WEEK.SKD", before);
    // Once the file is loaded, it is made read-only behind the editor's back.
    meddler.when_keys_left = 2;
    meddler.meddle = [this] {
      std::filesystem::permissions(drive.root() / "WEEK.SKD", std::filesystem::perms::owner_read);
    };
    push({f4, typed('y'), leave, enter});
    EXPECT_EQ(run_editor(), -1);
    EXPECT_EQ(errors(), std::vector<std::string>{"SCHEDULE NOT SAVED, THE FILE IS AS IT WAS"});
    EXPECT_EQ(screen.current_window, window::editor);
    std::filesystem::permissions(drive.root() / "WEEK.SKD", std::filesystem::perms::owner_all);
    EXPECT_EQ(week_bytes(), before);
  }
}

TEST_F(LeavingTest, AFileOfMoreThanTenLinesKeepsTheLinesPastTheTenth) {
  std::string bytes = before;
  for (int extra = 3; extra < 12; ++extra) {
    bytes += before.substr(150, 150);
  }
  drive.write_file("WEEK.SKD", bytes);
  push({f6});
  EXPECT_EQ(run_editor(), 64);
  const std::string after = week_bytes();
  ASSERT_EQ(after.size(), bytes.size());
  EXPECT_EQ(after.substr(11 * 150), bytes.substr(11 * 150)) << "nothing written past the tenth line";
}

}  // namespace
