#include "editor/draw_field.h"

#include <cstring>
#include <string_view>

#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "platform/dos/video.h"
#include "schedule/schedule_table.h"
#include "screen/screen_output.h"

// A stored command, NUL and all, fits the edit buffer.
static_assert(command_text_size == edit_buffer_size);

namespace {

constexpr int command_cells = 30;
constexpr uint16_t bios_set_cursor = 0x0200;
constexpr uint16_t bios_write_char = 0x0900;

// The 24-hour hour texts of the afternoon hours 0 to 12 as stored with "P".
constexpr const char* afternoon_hours[13] = {"00", "13", "14", "15", "16", "17", "18",
                                             "19", "20", "21", "22", "23", "12"};

// Copies a stored field into a NUL-terminated text of the same size; a damaged
// field without its NUL is cut at its last byte.
template <size_t N>
void copy_field(char (&text)[N], const char (&field)[N]) {
  const std::string_view stored = field_text(field);
  const size_t length = stored.size() < N ? stored.size() : N - 1;
  std::memcpy(text, stored.data(), length);
  text[length] = '\0';
}

// The hour of a stored time from its first two places, a blank counting as nothing.
int stored_hour(const char* text) {
  int hour = 0;
  for (int place = 0; place < 2; ++place) {
    if (text[place] >= '0' && text[place] <= '9') {
      hour = hour * 10 + (text[place] - '0');
    }
  }
  return hour;
}

// A field's stored text, turned into its display form when it has one, into the
// start of text.
template <size_t N>
void show_form(char (&text)[edit_buffer_size], const char (&field)[N], void (*form)(char (&)[N])) {
  char shown[N] = {};
  copy_field(shown, field);
  if (form != nullptr) {
    form(shown);
  }
  std::memcpy(text, shown, N);
}

void display_text(int field_number, const ScheduleRecord& line, char (&text)[edit_buffer_size]) {
  text[0] = '\0';
  switch (field_number) {
    case field::command:
      copy_field(text, line.command_text);
      break;
    case field::start_time:
      show_form(text, line.start_time, time_for_display);
      break;
    case field::start_date:
      show_form(text, line.start_date, date_for_display);
      break;
    case field::how_often:
      show_form<how_often_size>(text, line.how_often, nullptr);
      break;
    default:
      break;
  }
}

}  // namespace

void put_text_cells(const char* text, ScreenPos pos, int count, uint8_t attribute, int clear_first) {
  if (clear_first == 1) {
    clear_cells(pos, attribute, count);
  }
  for (int i = 0; i < count && text[i] != '\0'; ++i) {
    // INT 10h AH=02h, then AH=09h once: nothing is interpreted.
    video_call(bios_set_cursor, 0, 0, screen_pos(pos_row(pos), pos_column(pos) + i));
    video_call(static_cast<uint16_t>(bios_write_char | static_cast<uint8_t>(text[i])), attribute, 1, 0);
  }
}

void draw_field(int field_number, int line, uint8_t attribute, ScreenPos pos, int clear_first) {
  if (field_number < 0 || field_number >= field::count || line < 0 || line >= schedule_storage_records) {
    return;
  }
  char text[edit_buffer_size] = {};
  display_text(field_number, schedule_table.lines[line], text);
  if (field_number == field::command) {
    put_text_cells(text, pos, command_cells, attribute, clear_first);
    return;
  }
  clear_cells(pos, attribute, field_table[field_number].width);
  put_message(text, attribute, pos);
}

void load_edit_buffer() {
  char text[edit_buffer_size] = {};
  if (editor.current_line >= 0 && editor.current_line < max_schedule_lines) {
    display_text(editor.current_field, schedule_table.lines[editor.current_line], text);
  }
  std::memcpy(line_editor.edit_buffer, text, sizeof text);
}

void time_for_display(char (&text)[start_time_size]) {
  if (text[0] == '\0' || text[0] == 'C' || std::strlen(text) < 3) {
    return;
  }
  text[2] = country_settings.time_separator;
  if (country_settings.clock_24h == 0 || std::strlen(text) < 6) {
    return;
  }
  const char suffix = text[5];
  if (suffix == 'A') {
    if (stored_hour(text) == 12) {
      text[0] = '0';
      text[1] = '0';
    }
  } else if (suffix == 'P') {
    const int hour = stored_hour(text);
    // A damaged hour above 12 keeps its digits.
    if (hour <= 12) {
      text[0] = afternoon_hours[hour][0];
      text[1] = afternoon_hours[hour][1];
    }
  }
  if (suffix == 'A' || suffix == 'P') {
    text[5] = ' ';
  }
}

void date_for_display(char (&text)[start_date_size]) {
  if (text[0] == '\0' || std::strlen(text) < 8) {
    return;
  }
  const char separator = country_settings.date_separator;
  if (country_settings.date_order == 0) {
    text[2] = separator;
    text[5] = separator;
    return;
  }
  const char month[2] = {text[0], text[1]};
  text[0] = text[3];
  text[1] = text[4];
  text[2] = separator;
  text[3] = month[0];
  text[4] = month[1];
  text[5] = separator;
}
