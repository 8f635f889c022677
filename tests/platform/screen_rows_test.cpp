#include "platform/terminal/screen_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A screen like the editor's: a double frame on rows 5 to 20 from column 5 to
// 78, the key help in reverse video on rows 21 to 24, text above.
ScreenCells editor_like_screen() {
  ScreenCells cells{};
  const auto put = [&](int row, int column, uint8_t character, uint8_t attribute) {
    cells[row][column] = Cell{character, attribute};
  };
  for (int column = 0; column < 20; ++column) {
    put(0, 28 + column, 'V', 0x02);
    put(1, column, 'C', 0x03);
  }
  for (int column = 6; column < 78; ++column) {
    put(5, column, 0xCD, 0x03);
    put(20, column, 0xCD, 0x03);
  }
  for (int row = 6; row < 20; ++row) {
    put(row, 5, 0xBA, 0x03);
    put(row, 78, 0xBA, 0x03);
    put(row, 7, 'T', 0x0E);
  }
  put(5, 5, 0xC9, 0x03);
  put(5, 78, 0xBB, 0x03);
  put(20, 5, 0xC8, 0x03);
  put(20, 78, 0xBC, 0x03);
  for (int row = 21; row < 25; ++row) {
    for (int column = 5; column < 79; ++column) {
      put(row, column, ' ', 0x70);
    }
    put(row, 6, 'F', 0x70);
  }
  return cells;
}

TEST(ScreenRows, TheRowLeftOutHoldsNoTextFieldOrCursor) {
  const struct Case {
    const char* what;
    void (*change)(ScreenCells&);
    int cursor_row;
    int expected;
  } cases[] = {
      {"the bottom edge of the frame", [](ScreenCells&) {}, no_row, 20},
      {"row 20 blank on black",
       [](ScreenCells& c) {
         c[20].fill(Cell{' ', 0x03});
       },
       no_row, 20},
      {"the cursor on row 20: the top edge", [](ScreenCells&) {}, 20, 5},
      {"a letter on row 20",
       [](ScreenCells& c) {
         c[20][40] = Cell{'X', 0x03};
       },
       no_row, 5},
      {"an empty field on row 20",
       [](ScreenCells& c) {
         c[20][40] = Cell{' ', 0x70};
       },
       no_row, 5},
      {"a blank help row below",
       [](ScreenCells& c) {
         c[20][40] = Cell{'X', 0x03};
         c[24].fill(Cell{' ', 0x07});
       },
       no_row, 24},
      {"the top edge with a title on it: the blank row above",
       [](ScreenCells& c) {
         c[20][40] = Cell{'X', 0x03};
         c[5][36] = Cell{'E', 0x70};
       },
       no_row, 4},
      {"a zero and a 255 count as blanks",
       [](ScreenCells& c) {
         c[20][0] = Cell{0x00, 0x07};
         c[20][1] = Cell{0xFF, 0x07};
       },
       no_row, 20},
      {"a single-line corner is a frame too",
       [](ScreenCells& c) {
         c[20][2] = Cell{0xDA, 0x03};
       },
       no_row, 20},
      {"a shaded block is not",
       [](ScreenCells& c) {
         c[20][2] = Cell{0xB0, 0x03};
       },
       no_row, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenCells cells = editor_like_screen();
    c.change(cells);
    EXPECT_EQ(row_to_leave_out(cells, c.cursor_row), c.expected);
  }
}

TEST(ScreenRows, AScreenWithSomethingOnEveryRowHasNoRowToLeaveOut) {
  ScreenCells cells = editor_like_screen();
  for (int row = 0; row < screen_rows; ++row) {
    cells[row][79] = Cell{'|', 0x07};
  }
  EXPECT_EQ(row_to_leave_out(cells, no_row), no_row);
}

TEST(ScreenRows, RowsBelowTheOneLeftOutMoveUpOne) {
  const struct {
    int row;
    int left_out;
    int expected;
  } cases[] = {{0, no_row, 0}, {24, no_row, 24}, {19, 20, 19}, {20, 20, no_row}, {21, 20, 20},
               {24, 20, 23},   {0, 0, no_row},   {1, 0, 0},    {23, 24, 23},     {24, 24, no_row}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " without " + std::to_string(c.left_out));
    EXPECT_EQ(terminal_row(c.row, c.left_out), c.expected);
  }
}

}  // namespace
