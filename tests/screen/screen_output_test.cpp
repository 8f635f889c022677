#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/attributes.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen_fixture.h"

namespace {

using ScreenOutputTest = ScreenTest;

int cursor_row() { return video_screen().cursor_row; }
int cursor_column() { return video_screen().cursor_column; }

TEST_F(ScreenOutputTest, LineFeedsStartEachRowAtTheStartingColumn) {
  put_message(13, attr::reverse, screen_pos(21, 0));
  const char* const rows[] = {" F1 -  Help      ", " <ESC> - Exit       ", " \x18\x19 to choose command   ",
                              " \x11\xd9 to take desired action  "};
  for (int i = 0; i < 4; ++i) {
    const int length = static_cast<int>(std::strlen(rows[i]));
    EXPECT_EQ(screen_text(21 + i, 0, length), rows[i]) << "row " << 21 + i;
    EXPECT_TRUE(screen_attributes_are(21 + i, 0, length, attr::reverse)) << "row " << 21 + i;
    EXPECT_EQ(screen_attribute(21 + i, length), 7) << "row " << 21 + i;
  }
  EXPECT_EQ(cursor_row(), 24);
  EXPECT_EQ(cursor_column(), static_cast<int>(std::strlen(rows[3])));
}

TEST_F(ScreenOutputTest, IndentedTextKeepsItsColumnOnEveryRow) {
  put_message("ab\ncd", attr::yellow, screen_pos(5, 40));
  EXPECT_EQ(screen_text(5, 40, 2), "ab");
  EXPECT_EQ(screen_text(6, 40, 2), "cd");
  EXPECT_EQ(screen_text(6, 38, 2), "  ");
  EXPECT_EQ(screen_attribute(6, 41), attr::yellow);
}

TEST_F(ScreenOutputTest, IdZeroAndNoTextOnlyMoveTheCursor) {
  fill_screen_with_marks();
  put_message(MessageId{0}, attr::red, screen_pos(3, 4));
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(cursor_column(), 4);
  put_message(static_cast<const char*>(nullptr), attr::red, screen_pos(7, 8));
  put_message(MessageId{message_count}, attr::red, screen_pos(7, 8));
  EXPECT_EQ(cursor_row(), 7);
  EXPECT_EQ(cursor_column(), 8);
  for (int row = 0; row < screen_rows; ++row) {
    EXPECT_EQ(screen_text(row, 0, screen_columns), std::string(screen_columns, '#')) << "row " << row;
  }
}

TEST_F(ScreenOutputTest, ClearCellsRunsOnAcrossRowsAndLeavesTheCursor) {
  fill_screen_with_marks();
  clear_cells(screen_pos(21, 0), attr::cyan, 320);
  EXPECT_EQ(screen_text(20, 0, screen_columns), std::string(screen_columns, '#'));
  for (int row = 21; row < 25; ++row) {
    EXPECT_EQ(screen_text(row, 0, screen_columns), std::string(screen_columns, ' ')) << "row " << row;
    EXPECT_TRUE(screen_attributes_are(row, 0, screen_columns, attr::cyan)) << "row " << row;
  }
  EXPECT_EQ(cursor_row(), 21);
  EXPECT_EQ(cursor_column(), 0);

  clear_cells(screen_pos(0, 0), attr::grey, 2000);
  for (int row = 0; row < screen_rows; ++row) {
    EXPECT_EQ(screen_text(row, 0, screen_columns), std::string(screen_columns, ' ')) << "row " << row;
    EXPECT_TRUE(screen_attributes_are(row, 0, screen_columns, attr::grey)) << "row " << row;
  }
}

TEST_F(ScreenOutputTest, ClearCellsOfNothingWritesNothing) {
  fill_screen_with_marks();
  clear_cells(screen_pos(2, 5), attr::cyan, 0);
  EXPECT_EQ(screen_text(2, 5, 1), "#");
}

TEST_F(ScreenOutputTest, PutCharWritesOneCellAndTheCursorStaysOnIt) {
  put_char(201, attr::cyan, screen_pos(3, 0));
  EXPECT_EQ(screen_text(3, 0, 2), "\xc9 ");
  EXPECT_EQ(screen_attribute(3, 0), attr::cyan);
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(cursor_column(), 0);
}

TEST_F(ScreenOutputTest, CursorShapesAndBell) {
  screen.normal_cursor = 0x0B0C;
  hide_cursor();
  EXPECT_EQ(video_screen().cursor_shape, 0x2D0D);
  EXPECT_FALSE(video_screen().cursor_visible());
  show_cursor();
  EXPECT_EQ(video_screen().cursor_shape, 0x0B0C);
  beep();
  EXPECT_EQ(fake.bell_count, 1);
}

TEST_F(ScreenOutputTest, ZeroFillClearsExactlyTheCount) {
  char buffer[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
  zero_fill(buffer, 4);
  EXPECT_EQ(std::string(buffer, 6), std::string("\0\0\0\0ef", 6));
}

}  // namespace
