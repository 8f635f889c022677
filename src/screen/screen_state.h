// The current schedule file and the current path, shown on the main screen.
#pragma once

#include <cstdint>

constexpr int file_name_size = 13;  // 12 characters and the NUL
constexpr int path_size = 67;       // up to 66 characters and the NUL

extern char current_file_name[file_name_size];
extern int16_t no_file;
extern char current_path[path_size];
extern uint8_t current_drive;
extern int16_t drive_count;
extern uint16_t normal_cursor;

// nullptr or an empty text: no file. Otherwise make_display_name of the name.
void set_current_file(const char* name);
// The padded name of the current file, nullptr while no file is chosen.
const char* chosen_file_name();
// Base name up to the first '.', upper case, cut at 8 and padded to 8, then ".SKD".
void make_display_name(const char* name);
// Reads the current drive and directory into current_path (and the drive count
// when count_drives is non-zero) and, unless under the start option, draws row 1.
void read_current_path(int count_drives);
void show_current_path(const char* path);
