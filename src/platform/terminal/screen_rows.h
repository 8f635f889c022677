// How the 80x25 screen shows on a terminal one row short: a row that holds
// nothing but frame edges and blanks is left out of the terminal's view.
#pragma once

#include <array>

#include "platform/dos/video.h"

using ScreenCells = std::array<std::array<Cell, screen_columns>, screen_rows>;

constexpr int no_row = -1;

// The row to leave out: the first, searching from row 20 to the last row and
// then up from row 19, whose every cell is a frame character or a blank on
// black and which does not hold the cursor (cursor_row no_row: hidden).
// no_row when every row shows something.
int row_to_leave_out(const ScreenCells& cells, int cursor_row);

// Where a row of the screen stands on the terminal with left_out missing
// (no_row: nothing missing); no_row for the missing row itself.
constexpr int terminal_row(int row, int left_out) {
  if (left_out == no_row || row < left_out) {
    return row;
  }
  return row == left_out ? no_row : row - 1;
}
