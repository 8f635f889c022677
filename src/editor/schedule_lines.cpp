#include "editor/schedule_lines.h"

#include "editor/draw_field.h"
#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/windows.h"

namespace {

constexpr int first_blanked_row = 8;
constexpr int last_blanked_row = 19;  // the editing indicator too
constexpr int blanked_column = 6;
constexpr int blanked_cells = 72;
constexpr ScreenPos field_help_pos = screen_pos(21, 45);

void draw_line(int line, int highlighted_line, int highlighted_field) {
  for (int f = 0; f < field::count; ++f) {
    const ScreenPos pos = field_pos(f, line);
    if (line == highlighted_line && f == highlighted_field) {
      clear_cells(pos, attr::reverse, field_table[f].width + 1);
      draw_field(f, line, attr::reverse, pos, 0);
    } else {
      draw_field(f, line, attr::yellow, pos, 0);
    }
  }
}

}  // namespace

void draw_schedule_lines(int line, int field_number) {
  for (int row = first_blanked_row; row <= last_blanked_row; ++row) {
    clear_cells(screen_pos(row, blanked_column), attr::cyan, blanked_cells);
  }
  int drawn = 0;
  while (drawn < max_schedule_lines && schedule_table.lines[drawn].command_text[0] != '\0') {
    draw_line(drawn, line, field_number);
    ++drawn;
  }
  if (drawn == 0) {
    clear_cells(field_pos(field::command, 0), attr::reverse, field_table[field::command].width + 1);
  }
  if (editor.current_line >= 0 && editor.current_line < max_schedule_lines) {
    show_command_type(static_cast<int>(schedule_table.lines[editor.current_line].program_type));
  }
  if (screen.current_window == window::editor && field_number >= 0 && field_number < field::count) {
    show_field_help(field_number);
  }
}

void show_field_help(int field_number) {
  // Cleared first: the help of the field shown before may be longer.
  clear_field_help();
  put_message(static_cast<MessageId>(msg::first_field_help + field_number), attr::reverse, field_help_pos);
}
