// The virtual PC text-mode adapter: 80x25 cells of character and attribute.
#pragma once

#include <array>
#include <cstdint>

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;
constexpr uint16_t hidden_cursor_shape = 0x2D0D;

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 7;

  bool operator==(const Cell&) const = default;
};

struct VideoScreen {
  std::array<std::array<Cell, screen_columns>, screen_rows> cells{};
  std::array<bool, screen_rows> row_changed{};
  int cursor_row = 0;
  int cursor_column = 0;
  uint16_t cursor_shape = 0x0607;
  bool full_screen = false;

  bool cursor_visible() const { return (cursor_shape & 0x2000) == 0; }
};

// INT 10h: the BIOS video service selected by AH. Supported: 00h set mode (enters the
// full screen), 01h cursor shape, 02h set cursor position, 03h read cursor,
// 09h write character and attribute CX times at the cursor. Returns DX as left.
uint16_t video_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx);

// INT 10h AH=03h with the monochrome adjustment of the equipment word; this
// adapter reports itself as colour.
uint16_t get_cursor_shape();

VideoScreen& video_screen();
// Blank screen, cursor home, line mode; for tests and program start.
void video_reset();
