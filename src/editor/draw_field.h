// How the fields of a schedule line are shown.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "schedule/schedule_record.h"

// Draws one field of a schedule table line in its display form at pos. The
// command shows its first 30 characters; the other fields first blank their width.
void draw_field(int field_number, int line, uint8_t attribute, ScreenPos pos, int clear_first);
// Up to count characters of text, one cell each, stopping at the NUL; control
// characters show as their glyphs. clear_first 1 blanks count cells first.
void put_text_cells(const char* text, ScreenPos pos, int count, uint8_t attribute, int clear_first);
// The edit buffer := the current field of the current line as it is shown.
void load_edit_buffer();

// Stored forms to display forms, in place on a copy: the country's time
// separator and, on the 24-hour clock, hours 00 to 23 with no suffix.
void time_for_display(char (&text)[start_time_size]);
// The country's date separator and, unless month-day-year, the day first.
void date_for_display(char (&text)[start_date_size]);
