#include "editor/field_table.h"

#include "editor/field_checks.h"
#include "schedule/decimal_text.h"

const std::array<FieldSpec, field::count> field_table = {{
    {1, 128, 30, check_command_field, 8, KeyClass::any_character},
    {34, 7, 7, check_time_field, 11, KeyClass::time},
    {45, 8, 8, check_date_field, 13, KeyClass::date},
    {64, 2, 2, check_how_often_field, 14, KeyClass::how_often},
}};

namespace {

// Separators are compared as the character codes get_key returns.
int code_of(char separator) { return static_cast<uint8_t>(separator); }

}  // namespace

int16_t accepts_key(int key, KeyClass key_class) {
  bool accepted = false;
  switch (key_class) {
    case KeyClass::any_character:
      accepted = key >= ' ' && key <= 255;
      break;
    case KeyClass::date:
      accepted =
          is_digit(key) || key == '/' || key == '-' || key == ' ' || key == code_of(country_settings.date_separator);
      break;
    case KeyClass::time:
      accepted = is_digit(key) || key == 'C' || key == ':' || key == code_of(country_settings.time_separator) ||
                 key == 'A' || key == 'P' || key == ' ';
      break;
    case KeyClass::how_often:
      accepted = is_digit(key) || key == ' ' || key == 'D' || key == 'W';
      break;
  }
  return accepted ? 1 : 0;
}

int field_screen_column(int field_number) { return field_table[field_number].column + field_screen_offset; }

ScreenPos field_pos(int field_number, int line) {
  return screen_pos(first_line_row + line, field_screen_column(field_number));
}
