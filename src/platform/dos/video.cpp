#include "platform/dos/video.h"

#include <string>

#include "platform/dos/plain_output.h"
#include "platform/host/host.h"

namespace {

VideoScreen screen;

bool on_screen(int row, int column) { return row >= 0 && row < screen_rows && column >= 0 && column < screen_columns; }

// AH=09h: the character is repeated from the cursor on; the cursor stays.
void write_repeated(uint8_t character, uint8_t attribute, int count) {
  int row = screen.cursor_row;
  int column = screen.cursor_column;
  if (!on_screen(row, column)) {
    return;
  }
  if (!screen.full_screen) {
    plain_output_write(row, column, character, count);
  }
  for (int i = 0; i < count && row < screen_rows; ++i) {
    screen.cells[row][column] = Cell{character, attribute};
    screen.row_changed[row] = true;
    if (++column == screen_columns) {
      column = 0;
      ++row;
    }
  }
}

}  // namespace

uint16_t video_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  (void)bx;  // page and colour for text mode: only page 0 exists
  const uint8_t function = ax >> 8;
  switch (function) {
    case 0x00:
      if (!screen.full_screen) {
        plain_output_end_line();
        host().begin_full_screen();
        screen.full_screen = true;
        screen.row_changed.fill(true);
      }
      break;
    case 0x01:
      screen.cursor_shape = cx;
      break;
    case 0x02:
      screen.cursor_row = dx >> 8;
      screen.cursor_column = dx & 0xFF;
      break;
    case 0x03:
      return static_cast<uint16_t>((screen.cursor_row << 8) | screen.cursor_column);
    case 0x09:
      write_repeated(ax & 0xFF, bx & 0xFF, cx);
      break;
    default:
      break;
  }
  return dx;
}

uint16_t get_cursor_shape() {
  // A colour adapter: 0067h reads as 0607h, and there is no monochrome case.
  const uint16_t shape = screen.cursor_shape;
  return shape == 0x0067 ? 0x0607 : shape;
}

VideoScreen& video_screen() { return screen; }

void video_reset() {
  screen = VideoScreen{};
  screen.row_changed.fill(true);
  plain_output_reset();
}
