// The four fields of a schedule line: where they stand, what they take, who checks them.
#pragma once

#include <array>
#include <cstdint>

#include "common/types.h"

// Which keys a field or prompt takes. The values are the original bit numbers.
enum class KeyClass : uint16_t {
  any_character = 1,  // blank and everything above it, 128-255 included
  date = 2,           // digits, "/", "-", blank, the date separator
  time = 4,           // digits, "C", ":", the time separator, "A", "P", blank
  how_often = 8,      // digits, blank, "D", "W"
};

// A field check: 1 stored (or the edit simply ends), 2 refused with its message
// already shown, anything else a MessageId for edit_field to show.
using FieldCheck = int16_t (*)();

struct FieldSpec {
  int16_t column = 0;  // inside the editor window; drawn at column + 5
  int16_t max_length = 0;
  int16_t width = 0;  // cells shown
  FieldCheck check = nullptr;
  int16_t help_page = 0;
  KeyClass key_class = KeyClass::any_character;
};

namespace field {
constexpr int16_t command = 0;
constexpr int16_t start_time = 1;
constexpr int16_t start_date = 2;
constexpr int16_t how_often = 3;
constexpr int16_t count = 4;
}  // namespace field

constexpr int field_screen_offset = 5;  // window column to screen column
constexpr int first_line_row = 8;       // row of line 0

extern const std::array<FieldSpec, field::count> field_table;

// 1 when the class takes the key (a character code 0-255, letters already upper case).
int16_t accepts_key(int key, KeyClass key_class);

// The screen column of a field, and the start of a field on a line.
int field_screen_column(int field_number);
ScreenPos field_pos(int field_number, int line);
