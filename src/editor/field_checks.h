// The checks that turn the edit buffer into the stored fields of the current line.
#pragma once

#include <cstdint>

// Each reads line_editor.edit_buffer (trailing blanks removed) and works on the editor's
// current line; see FieldCheck for the results.
int16_t check_command_field();
int16_t check_time_field();
int16_t check_date_field();
int16_t check_how_often_field();

// A program path without extension: 1 NAME.COM, 2 NAME.EXE, 3 NAME.BAT, tried in
// that order in that one directory; -1 when none of them opens.
int16_t find_program(const char* path);

// 0 when valid, -1 when not. February takes 29 days in every year.
int16_t valid_month(int month);
int16_t valid_day(int month, int day);
