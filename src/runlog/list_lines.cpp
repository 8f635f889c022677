#include "runlog/list_lines.h"

#include <cstdio>
#include <cstring>

#include "editor/draw_field.h"
#include "editor/field_table.h"
#include "runlog/log_window.h"
#include "screen/attributes.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/windows.h"

namespace {

constexpr int row_column = 6;
constexpr int row_cells = 72;
constexpr ScreenPos current_line_pos = screen_pos(19, 40);
constexpr int number_cells = 5;
bool holds_command(int slot) { return window_slot(slot).command_text[0] != '\0'; }

void draw_row(int row, int slot, uint8_t attribute) {
  for (int f = 0; f < field::count; ++f) {
    draw_field(f, slot, attribute, field_pos(f, row), 1);
  }
}

void draw_highlighted_row(int row, int slot) {
  clear_cells(screen_pos(first_line_row + row, row_column), attr::reverse, row_cells);
  draw_row(row, slot, attr::reverse);
}

void show_type_and_current(int slot) {
  show_command_type(static_cast<int>(window_slot(slot).program_type));
  if (screen.current_window == window::log_viewer) {
    show_number(current_line_pos, log_window.log_current);
  }
}

// The value in decimal while it fits the cells (up to 99999); beyond, in
// thousands, millions or billions with K, M or G, rounded down, so that a
// figure never grows as its value falls.
void fit_number(int32_t value, char (&text)[16]) {
  std::snprintf(text, sizeof text, "%d", value);
  const char* units = "KMG";
  for (int32_t scaled = value; static_cast<int>(std::strlen(text)) > number_cells && *units != '\0'; ++units) {
    scaled /= 1000;
    std::snprintf(text, sizeof text, "%d%c", scaled, *units);
  }
}

}  // namespace

void draw_list_lines(int first_slot, int highlighted_row, int type_slot) {
  for (int row = 0; row < log_list_rows && holds_command(first_slot + row); ++row) {
    if (row == highlighted_row) {
      draw_highlighted_row(row, first_slot + row);
    } else {
      draw_row(row, first_slot + row, attr::yellow);
    }
  }
  show_type_and_current(type_slot);
}

void move_list_highlight(int old_row, int old_slot, int new_row, int new_slot) {
  clear_cells(screen_pos(first_line_row + old_row, row_column), attr::cyan, row_cells);
  draw_row(old_row, old_slot, attr::yellow);
  draw_highlighted_row(new_row, new_slot);
  show_type_and_current(new_slot);
}

void show_number(ScreenPos pos, int32_t value) {
  clear_cells(pos, attr::yellow, number_cells);
  char text[16] = {};
  fit_number(value, text);
  for (int i = 0; text[i] != '\0' && i < number_cells; ++i) {
    put_char(static_cast<uint8_t>(text[i]), attr::yellow, screen_pos(pos_row(pos), pos_column(pos) + i));
  }
}
