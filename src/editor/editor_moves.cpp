#include "editor/editor_moves.h"

#include "editor/draw_field.h"
#include "editor/editor_state.h"
#include "editor/field_opening.h"
#include "editor/field_table.h"
#include "editor/line_operations.h"
#include "editor/schedule_lines.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"

namespace {

constexpr int last_line = max_schedule_lines - 1;

void draw_highlight(int line, int field_number, uint8_t cell_attribute, uint8_t text_attribute) {
  const ScreenPos pos = field_pos(field_number, line);
  clear_cells(pos, cell_attribute, field_table[field_number].width + 1);
  draw_field(field_number, line, text_attribute, pos, 0);
}

bool below_last_line(int line) { return line < table_line_count() && line < last_line; }

}  // namespace

void move_to_field(int line, int field_number) {
  const int old_line = editor.current_line;
  const int old_field = editor.current_field;
  if (line == table_line_count() && schedule_table.lines[line].command_text[0] == '\0') {
    field_number = field::command;
  }
  if (field_number >= field::count) {
    field_number = field::command;
  } else if (field_number < 0) {
    field_number = field::how_often;
  }
  editor.current_line = static_cast<int16_t>(line);
  editor.current_field = static_cast<int16_t>(field_number);
  draw_highlight(old_line, old_field, attr::cyan, attr::yellow);
  draw_highlight(line, field_number, attr::reverse, attr::reverse);
  show_command_type(static_cast<int>(schedule_table.lines[line].program_type));
  show_field_help(field_number);
  if (editor.edit_with_contents != 0) {
    edit_current_field(0);
  }
}

void make_move(EditorMove move) {
  const bool changes_line = move != EditorMove::left && move != EditorMove::right;
  // The bounds are not even looked at while the line is incomplete.
  if (changes_line && line_is_complete(editor.current_line) == 0) {
    return;
  }
  switch (move) {
    case EditorMove::up:
      if (editor.current_line > 0) {
        move_to_field(editor.current_line - 1, editor.current_field);
      }
      break;
    case EditorMove::down:
      if (below_last_line(editor.current_line)) {
        move_to_field(editor.current_line + 1, editor.current_field);
      }
      break;
    case EditorMove::next_line:
      if (below_last_line(editor.current_line)) {
        move_to_field(editor.current_line + 1, field::command);
      }
      break;
    case EditorMove::home:
      move_to_field(0, editor.current_field);
      break;
    case EditorMove::end:
      move_to_field(table_line_count() < max_schedule_lines ? table_line_count() : last_line, editor.current_field);
      break;
    case EditorMove::left:
      move_to_field(editor.current_line, editor.current_field - 1);
      break;
    case EditorMove::right:
      move_to_field(editor.current_line, editor.current_field + 1);
      break;
  }
}
