#include "platform/terminal/screen_rows.h"

#include <cstdint>

namespace {

// Where row 20 is the first row below the windows' frames on every screen.
constexpr int first_row_searched = 20;

// The single and double line-drawing characters of code page 437.
bool is_frame_character(uint8_t character) { return character >= 0xB3 && character <= 0xDA; }

// A blank on a coloured background is a field or a bar, and shows.
bool is_blank(const Cell& cell) {
  const bool blank_character = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
  return blank_character && (cell.attribute & 0x70) == 0;
}

bool holds_nothing(const std::array<Cell, screen_columns>& row) {
  for (const Cell& cell : row) {
    if (!is_frame_character(cell.character) && !is_blank(cell)) {
      return false;
    }
  }
  return true;
}

}  // namespace

int row_to_leave_out(const ScreenCells& cells, int cursor_row) {
  const auto can_go = [&](int row) { return row != cursor_row && holds_nothing(cells[row]); };
  for (int row = first_row_searched; row < screen_rows; ++row) {
    if (can_go(row)) {
      return row;
    }
  }
  for (int row = first_row_searched - 1; row >= 0; --row) {
    if (can_go(row)) {
      return row;
    }
  }
  return no_row;
}
