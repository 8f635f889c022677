// START TIME: "C" for a continue line, or a 12- or 24-hour time made into " h:mmA".
#include <cstring>

#include "common/types.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "schedule/decimal_text.h"
#include "schedule/schedule_table.h"
#include "screen/messages.h"

namespace {

bool is_time_separator(char c) { return c == ':' || c == country_settings.time_separator; }

// The six-character stored form, or false when the text is no time.
bool parse_time(const char* text, char (&stored)[start_time_size]) {
  while (*text == ' ') {
    ++text;
  }
  if (!is_digit(text[0])) {
    return false;
  }
  int hour = text[0] - '0';
  ++text;
  if (is_digit(text[0])) {
    hour = hour * 10 + (text[0] - '0');
    ++text;
  }
  if (!is_time_separator(text[0])) {
    return false;
  }
  ++text;
  if (!is_digit(text[0]) || !is_digit(text[1])) {
    return false;
  }
  const int minute = (text[0] - '0') * 10 + (text[1] - '0');
  text += 2;
  if (hour > 23 || minute > 59) {
    return false;
  }
  char suffix = hour >= 12 ? 'P' : 'A';
  if (text[0] == 'A' || text[0] == 'P') {
    suffix = text[0];
  } else if (text[0] != '\0') {
    return false;
  }
  // A 24-hour afternoon hour is an afternoon hour whatever suffix was typed.
  if (hour > 12) {
    hour -= 12;
    suffix = 'P';
  }
  put_two_digits(stored, hour, ' ');
  stored[2] = country_settings.time_separator;
  put_two_digits(stored + 3, minute, '0');
  stored[5] = suffix;
  stored[6] = '\0';
  return true;
}

}  // namespace

int16_t check_time_field() {
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  if (line_editor.edit_buffer[0] == 'C') {
    if (editor.current_line == 0) {
      return msg::continue_on_first_line;
    }
    // Whatever follows the C is ignored.
    std::memset(line.start_time, 0, sizeof line.start_time);
    line.start_time[0] = 'C';
    std::memset(line.start_date, 0, sizeof line.start_date);
    std::memset(line.how_often, 0, sizeof line.how_often);
    editor.changes_made = 1;
    editor.continuation_redraw = 1;
    return 1;
  }
  char stored[start_time_size] = {};
  if (!parse_time(line_editor.edit_buffer, stored)) {
    return msg::illegal_time;
  }
  std::memcpy(line.start_time, stored, sizeof stored);
  editor.changes_made = 1;
  return 1;
}
