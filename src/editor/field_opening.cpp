#include "editor/field_opening.h"

#include "editor/draw_field.h"
#include "editor/edit_buffer.h"
#include "editor/edit_field.h"
#include "editor/editor_moves.h"
#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "editor/schedule_lines.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/screen_output.h"
#include "screen/windows.h"

namespace {

constexpr ScreenPos key_list_pos = screen_pos(21, 5);
constexpr int last_line = max_schedule_lines - 1;

// ENTER and TAB alike move on once the check has stored the value.
void move_on_after(int field_number) {
  if (field_number == field::start_time && is_continue_line(schedule_table.lines[editor.current_line])) {
    make_move(editor.current_line < last_line ? EditorMove::next_line : EditorMove::end);
  } else if (field_number == field::how_often) {
    make_move(editor.current_line < last_line ? EditorMove::down : EditorMove::end);
  } else {
    make_move(EditorMove::right);
  }
}

}  // namespace

void redraw_editor_after_help() {
  draw_schedule_lines(editor.current_line, editor.current_field);
  show_edit_state(1);
  put_message(msg::field_editing_keys, attr::reverse, key_list_pos);
}

void edit_current_field(int key) {
  const int field_number = editor.current_field;
  const FieldSpec& field_row = field_table[field_number];
  const ScreenPos pos = field_pos(field_number, editor.current_line);
  put_message(msg::field_editing_keys, attr::reverse, key_list_pos);
  zero_fill(line_editor.edit_buffer, edit_buffer_size);
  if (editor.edit_with_contents != 0) {
    load_edit_buffer();
  } else {
    line_editor.edit_buffer[0] = static_cast<char>(key);
    clear_cells(pos, attr::reverse, field_row.width);
  }
  screen.cursor_wanted = 1;
  show_edit_state(1);
  line_editor.raw_drawing = 0;
  const int16_t result =
      edit_field(static_cast<ScreenPos>(field_screen_column(field_number)), first_line_row, field_row.max_length,
                 field_row.width, field_row.key_class, redraw_editor_after_help);
  if (result == edit_result::abandoned) {
    clear_cells(pos, attr::reverse, field_row.width + 1);
    draw_field(field_number, editor.current_line, attr::reverse, pos, 0);
  }
  // Cleared before the move on: only the first-line rule opens the field it moves to.
  editor.edit_with_contents = 0;
  if (result == edit_result::stored) {
    move_on_after(field_number);
  }
  screen.cursor_wanted = 0;
  show_edit_state(0);
  put_message(msg::moving_keys, attr::reverse, key_list_pos);
}
