// HOW OFTEN: "D", "W", a number of days up to 31, or nothing.
#include <cstring>

#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "schedule/decimal_text.h"
#include "schedule/schedule_table.h"
#include "screen/messages.h"
#include "screen/prompts.h"

namespace {

constexpr int longest_repeat_days = 31;

}  // namespace

int16_t check_how_often_field() {
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  if (is_continue_line(line)) {
    show_error(msg::how_often_on_continue_line);
    return 1;
  }
  char stored[how_often_size] = {};
  if (line_editor.edit_buffer[0] == 'D' || line_editor.edit_buffer[0] == 'W') {
    // The second character is kept as typed.
    stored[0] = line_editor.edit_buffer[0];
    stored[1] = line_editor.edit_buffer[1];
  } else if (line_editor.edit_buffer[0] != '\0') {
    char digits[2] = {line_editor.edit_buffer[0] == ' ' ? '0' : line_editor.edit_buffer[0], line_editor.edit_buffer[1]};
    if (digits[1] == '\0') {
      digits[1] = digits[0];
      digits[0] = '0';
    }
    if (!is_digit(digits[0]) || !is_digit(digits[1])) {
      return msg::only_1_to_31;
    }
    const int days = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (days > longest_repeat_days) {
      return msg::only_1_to_31;
    }
    // 0 days: the line runs once.
    if (days > 0) {
      stored[0] = digits[0];
      stored[1] = digits[1];
    }
  }
  std::memcpy(line.how_often, stored, sizeof stored);
  editor.changes_made = 1;
  return 1;
}
