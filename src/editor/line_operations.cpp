#include "editor/line_operations.h"

#include <cstring>

#include "editor/editor_moves.h"
#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "editor/schedule_lines.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/windows.h"

namespace {

bool has_command(int line) { return schedule_table.lines[line].command_text[0] != '\0'; }

}  // namespace

int16_t line_is_complete(int line) {
  const ScheduleRecord& record = schedule_table.lines[line];
  if (!has_command(line) || is_continue_line(record) ||
      (record.start_time[0] != '\0' && record.start_date[0] != '\0')) {
    return 1;
  }
  show_error(msg::incomplete_line);
  return 0;
}

void delete_line(int line) {
  if (!has_command(line)) {
    return;  // the empty line
  }
  const int16_t line_count = table_line_count();
  schedule_table.line_count = static_cast<int16_t>(line_count - 1);
  schedule_table.lines_deleted = 1;
  for (int i = line; i + 1 < line_count; ++i) {
    schedule_table.lines[i] = schedule_table.lines[i + 1];
  }
  zero_fill(&schedule_table.lines[line_count - 1], sizeof(ScheduleRecord));
  draw_schedule_lines(editor.current_line, editor.current_field);
  screen.cursor_wanted = 0;
  show_edit_state(0);
  if (editor.current_line == schedule_table.line_count) {
    editor.current_field = field::command;
    clear_cells(field_pos(field::command, editor.current_line), attr::reverse, field_table[field::command].width + 1);
  }
  hide_cursor();
}

void apply_first_line_rule() {
  if (!is_continue_line(schedule_table.lines[0])) {
    return;
  }
  show_error(msg::continue_on_first_line);
  editor.edit_with_contents = 1;
  move_to_field(editor.current_line, field::start_time);
}

void drop_lines_from_first_empty() {
  const int16_t line_count = table_line_count();
  for (int16_t line = 0; line < line_count; ++line) {
    if (!has_command(line)) {
      schedule_table.line_count = line;
      zero_fill(&schedule_table.lines[line], sizeof(ScheduleRecord) * static_cast<size_t>(line_count - line));
      return;
    }
  }
  schedule_table.line_count = line_count;
}
