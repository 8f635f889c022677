// Typing into the schedule editor's fields as a user does, and the promise
// that what a field shows can be typed back as the same value.
#pragma once

#include <cstdint>
#include <string_view>

// line_editor.edit_buffer as the field editor hands it to the check: the keys of text the
// field takes, upper case, at most the field's length, no trailing blanks.
void type_field(std::string_view text, int16_t field_number);

// The current line's stored time (or date), shown as the editor shows it and
// typed back, is stored again as the same minute (or day); aborts otherwise.
void check_time_round_trip();
void check_date_round_trip();
