#include "editor/edit_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/editor_state.h"
#include "schedule/schedule_table.h"
#include "schedule_editor_fixture.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/windows.h"

namespace {

using namespace editor_keys;

std::vector<Key> times(int count, Key k) { return std::vector<Key>(static_cast<size_t>(count), k); }

using Place = std::pair<int, int>;  // line, field

struct MoveCase {
  const char* what;
  std::vector<Key> keys;
  Place place;
};

class EditorMoveTest : public ScheduleEditorTest {
 protected:
  // Each case from the start of the editor: the highlight ends at its place
  // without a message or a beep.
  void expect_moves(const std::vector<MoveCase>& cases) {
    for (const MoveCase& c : cases) {
      SCOPED_TRACE(c.what);
      meddler.bell_count = 0;
      meddler.seen.clear();
      push(c.keys);
      EXPECT_EQ(run_editor(), -1);
      EXPECT_EQ(highlighted_field(), c.place);
      EXPECT_EQ(Place(editor.current_line, editor.current_field), c.place);
      EXPECT_TRUE(errors().empty());
      EXPECT_EQ(meddler.bell_count, 0);
    }
  }
};

TEST_F(ScheduleEditorTest, AnEmptyScheduleShowsOnlyTheHighlightedCommandCell) {
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(week_bytes().size(), 150u) << "a named file that did not exist is created";
  EXPECT_EQ(screen.current_window, window::editor);
  EXPECT_EQ(screen_text(4, 36, 11), "    EDIT   ");
  EXPECT_TRUE(screen_attributes_are(8, 6, 31, 0x70));
  EXPECT_TRUE(screen_attributes_are(8, 37, 41, 0x03));
  for (int row = 9; row <= 17; ++row) {
    EXPECT_TRUE(screen_attributes_are(row, 6, 72, 0x03)) << row;
  }
  EXPECT_EQ(edit_state_shown(), "NOT EDITING");

  push({down, up, home, end, left, right});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(highlighted_field(), Place(0, 0));
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(meddler.bell_count, 0);

  push_text("h");
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(edit_state_shown(), "EDITING");
  EXPECT_EQ(screen_text(8, 6, 2), "H ");
  EXPECT_EQ(screen_text(21, 5, 20), " <ENTER> - End edit ");
}

TEST_F(EditorMoveTest, CursorKeysMoveWithinTheLinesAndTheEmptyLineHasOnlyItsCommand) {
  write_daily_week(3);
  expect_moves({
      {"down to the empty line and no further", times(5, down), {3, 0}},
      {"right and left wrap round the fields", {right, left, left}, {0, 3}},
      {"four rights come back", times(4, right), {0, 0}},
      {"on the empty line a field becomes its command", {right, right, down, down, down}, {3, 0}},
      {"right on the empty line", {end, right, right}, {3, 0}},
      {"end, then up keeps the field", {right, end, up}, {2, 0}},
      {"home keeps the field", {right, right, down, down, home}, {0, 2}},
      {"up on line 0", {right, up}, {0, 1}},
  });
}

TEST_F(ScheduleEditorTest, KeysTheEditorDoesNotTakeBeepExceptPageUpAndPageDown) {
  write_daily_week(1);
  const struct Case {
    const char* what;
    std::vector<Key> keys;
    int bells;
  } cases[] = {
      {"page up, page down", {scan(key::page_up), scan(key::page_down)}, 0},
      {"insert, F7", {scan(key::insert), scan(65)}, 2},
      {"ENTER, TAB, Backspace", {enter, tab, typed(key::backspace)}, 3},
      {"a letter the time field does not take", {right, typed('x')}, 1},
      {"a letter the how-often field does not take", {left, typed('q')}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    meddler.bell_count = 0;
    push(c.keys);
    EXPECT_EQ(run_editor(), -1);
    EXPECT_EQ(meddler.bell_count, c.bells);
    EXPECT_EQ(edit_state_shown(), "NOT EDITING");
  }
}

TEST_F(ScheduleEditorTest, AnIncompleteLineHoldsTheLineKeysButNotLeftAndRight) {
  put_line(0, "C:\\HELLO", " 9:05A", "", "", ProgramType::com);
  put_daily_line(1, " 9:05A");
  write_week_from_table();
  const struct Case {
    const char* what;
    // Each line key is followed by the ENTER that ends its message: an ENTER
    // that reached the editor instead would beep.
    std::vector<Key> keys;
    bool message;
    Place place;
  } cases[] = {
      {"left and right", {right, right, left, left, left}, false, {0, 3}},
      {"up on line 0", {up, enter}, true, {0, 0}},
      {"down", {right, down, enter}, true, {0, 1}},
      {"home and end", {home, enter, end, enter}, true, {0, 0}},
      {"F3 and F6", {f3, enter, f6, enter}, true, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    meddler.seen.clear();
    meddler.bell_count = 0;
    const std::string before = week_bytes();
    push(c.keys);
    EXPECT_EQ(run_editor(), -1);
    EXPECT_EQ(Place(editor.current_line, editor.current_field), c.place);
    EXPECT_EQ(highlighted_field(), c.place);
    EXPECT_EQ(errors(), std::vector<std::string>(c.message ? 1 : 0, error_line(63)));
    EXPECT_EQ(meddler.bell_count, 0);
    EXPECT_EQ(week_bytes(), before);
  }
}

TEST_F(ScheduleEditorTest, ALineIsTypedInOneRunAndACLineGoesStraightToTheNextLine) {
  push_text("hello\t9:30\t12-25-27\td\t");
  push_text("hello 1 2\tc\t");
  EXPECT_EQ(run_editor(), -1);
  ASSERT_EQ(schedule_table.line_count, 2);
  const ScheduleRecord& first = schedule_table.lines[0];
  EXPECT_STREQ(first.command_text, "C:\\HELLO");
  EXPECT_EQ(first.program_type, ProgramType::com);
  EXPECT_STREQ(first.start_time, " 9:30A");
  EXPECT_STREQ(first.start_date, "12-25-27");
  EXPECT_STREQ(first.how_often, "D");
  EXPECT_STREQ(schedule_table.lines[1].command_text, "C:\\HELLO 1 2");
  EXPECT_STREQ(schedule_table.lines[1].start_time, "C");
  EXPECT_EQ(highlighted_field(), Place(2, 0));
  EXPECT_EQ(editor.changes_made, 1);
  EXPECT_EQ(edit_state_shown(), "NOT EDITING");
  EXPECT_EQ(screen_text(21, 5, 20), " F1 - Help         F");
  EXPECT_TRUE(errors().empty());
}

TEST_F(ScheduleEditorTest, AfterHowOftenTheCursorGoesDownToTheSameField) {
  write_daily_week(2);
  push({left});
  push_text("5\t");
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(highlighted_field(), Place(1, 3));
  EXPECT_STREQ(schedule_table.lines[0].how_often, "05");
}

TEST_F(EditorMoveTest, WithTenLinesThereIsNoEmptyLine) {
  write_daily_week(10);
  expect_moves({
      {"end", {end}, {9, 0}},
      {"down on line 9", {end, down}, {9, 0}},
      {"how often ended on line 9", {end, left, typed('7'), tab}, {9, 3}},
      {"a C start time ended on line 9", {end, right, typed('c'), enter}, {9, 1}},
  });
  EXPECT_EQ(schedule_table.line_count, 10);
  EXPECT_STREQ(schedule_table.lines[9].start_time, "C");
}

TEST_F(ScheduleEditorTest, ACommandOnLineNineMakesTheTenthLine) {
  write_daily_week(9);
  push({end});
  push_text("hello\r");
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(schedule_table.line_count, 10);
  EXPECT_EQ(highlighted_field(), Place(9, 1));
}

TEST_F(ScheduleEditorTest, ACommandWhoseProgramDoesNotExistAddsNoLine) {
  push_text("nothere\r");
  push({enter, escape});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(errors(), std::vector<std::string>{error_line(38)});
  EXPECT_EQ(schedule_table.line_count, 0);
  EXPECT_EQ(schedule_table.lines[0].command_text[0], '\0');
  EXPECT_EQ(editor.changes_made, 0);
  EXPECT_EQ(highlighted_field(), Place(0, 0));
  EXPECT_EQ(screen_text(8, 6, 10), std::string(10, ' ')) << "ESC puts the stored value back";
}

TEST_F(ScheduleEditorTest, F2EditsTheFieldsContentsAndTheMoveOnOpensNothing) {
  write_daily_week(1);
  push({right, f2, end, typed(key::backspace), typed('P'), tab});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_STREQ(schedule_table.lines[0].start_time, " 9:05P");
  EXPECT_EQ(highlighted_field(), Place(0, 2));
  EXPECT_EQ(edit_state_shown(), "NOT EDITING");
  EXPECT_EQ(editor.edit_with_contents, 0);

  push({right, f2, typed('1'), escape});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_STREQ(schedule_table.lines[0].start_time, " 9:05A") << "ESC keeps the stored time";
  EXPECT_EQ(screen_text(8, 39, 7), " 9:05A ");
}

TEST_F(ScheduleEditorTest, DeletingLineZeroAboveAContinueLineReopensItsStartTime) {
  put_daily_line(0, " 9:05A");
  put_line(1, "C:\\HELLO 2", "C", "", "", ProgramType::com);
  put_daily_line(2, "10:00A");
  write_week_from_table();
  push({f4, typed('y'), enter, escape});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(errors(), std::vector<std::string>{error_line(12)});
  EXPECT_EQ(schedule_table.line_count, 2);
  EXPECT_STREQ(schedule_table.lines[0].command_text, "C:\\HELLO 2");
  EXPECT_STREQ(schedule_table.lines[0].start_time, "C") << "ESC leaves the C in place";
  EXPECT_EQ(schedule_table.lines[2].command_text[0], '\0');
  EXPECT_EQ(schedule_table.lines_deleted, 1);
  EXPECT_EQ(editor.changes_made, 1);
  EXPECT_EQ(highlighted_field(), Place(0, 1));
  EXPECT_EQ(edit_state_shown(), "NOT EDITING");

  // Answered with a proper time, the line is mended.
  push({f4, typed('y'), enter});
  push_text("8:00\r");
  EXPECT_EQ(run_editor(), -1);
  EXPECT_STREQ(schedule_table.lines[0].start_time, " 8:00A");
  EXPECT_EQ(highlighted_field(), Place(0, 2));
}

TEST_F(ScheduleEditorTest, DeletionAsAnswered) {
  put_daily_line(0, " 9:05A");
  put_daily_line(1, "10:00A");
  write_week_from_table();
  const struct Case {
    const char* what;
    std::vector<Key> keys;
    int line_count;
    Place place;
    int changes;
  } cases[] = {
      {"the last line, then the highlight is on the new empty line",
       {down, right, right, f4, typed('y')},
       1,
       {1, 0},
       1},
      {"answered N", {down, right, f4, typed('n')}, 2, {1, 1}, 0},
      {"the empty line", {end, f4, typed('Y')}, 2, {2, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    push(c.keys);
    EXPECT_EQ(run_editor(), -1);
    EXPECT_EQ(schedule_table.line_count, c.line_count);
    EXPECT_EQ(highlighted_field(), c.place);
    EXPECT_EQ(editor.changes_made, c.changes);
    EXPECT_EQ(screen_text(18, 7, 25), std::string(25, ' '));
    EXPECT_TRUE(screen_attributes_are(18, 7, 25, 0x0E)) << "the question is blanked";
  }
}

TEST_F(ScheduleEditorTest, LinesAfterALineWithoutCommandAreNotCounted) {
  put_daily_line(0, " 9:05A");
  put_daily_line(1, "10:00A");
  write_week_from_table();
  drive.write_file("WEEK.SKD", week_bytes() + std::string(1, '\x01'));  // cut off after one byte
  push({end});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(schedule_table.line_count, 2);
  EXPECT_EQ(highlighted_field(), Place(2, 0));

  push({end});
  push_text("hello\t");
  EXPECT_EQ(run_editor(), -1);
  EXPECT_EQ(schedule_table.line_count, 3);
  EXPECT_EQ(highlighted_field(), Place(2, 1));
}

}  // namespace
