#include "support/field_round_trip.h"

#include <cstring>
#include <string>

#include "editor/draw_field.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "editor/field_table.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"
#include "screen/keys.h"
#include "support/fuzz_session.h"

void type_field(std::string_view text, int16_t field_number) {
  const FieldSpec& entry = field_table[field_number];
  std::string typed;
  for (const char c : text) {
    const int key = to_upper(static_cast<uint8_t>(c));
    if (accepts_key(key, entry.key_class) != 0 && typed.size() < static_cast<size_t>(entry.max_length)) {
      typed += static_cast<char>(key);
    }
  }
  while (!typed.empty() && typed.back() == ' ') {
    typed.pop_back();
  }
  std::memset(line_editor.edit_buffer, 0, edit_buffer_size);
  std::memcpy(line_editor.edit_buffer, typed.data(), typed.size());
}

void check_time_round_trip() {
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  const TimeOfDay stored = read_time_text(line.start_time);
  char shown[start_time_size] = {};
  std::memcpy(shown, line.start_time, sizeof shown);
  time_for_display(shown);
  type_field(std::string_view(shown, strnlen(shown, sizeof shown)), field::start_time);
  FUZZ_CHECK(check_time_field() == 1);
  const TimeOfDay again = read_time_text(line.start_time);
  FUZZ_CHECK(again.hour == stored.hour && again.minute == stored.minute);
}

void check_date_round_trip() {
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  const StoredDate stored = read_date_text(line.start_date);
  char shown[start_date_size] = {};
  std::memcpy(shown, line.start_date, sizeof shown);
  date_for_display(shown);
  type_field(std::string_view(shown, strnlen(shown, sizeof shown)), field::start_date);
  FUZZ_CHECK(check_date_field() == 1);
  const StoredDate again = read_date_text(line.start_date);
  FUZZ_CHECK(again.month == stored.month && again.day == stored.day && again.yy == stored.yy);
}
