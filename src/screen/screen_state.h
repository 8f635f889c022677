// What the screen shows and how it waits, shared by every window: the current
// schedule file and path, the window on screen, the cursor and the clock line.
#pragma once

#include <cstdint>

constexpr int file_name_size = 13;  // 12 characters and the NUL
constexpr int path_size = 67;       // up to 66 characters and the NUL

using WindowType = int16_t;

struct ScreenState {
  char current_file_name[file_name_size] = {};
  int16_t no_file = 1;
  char current_path[path_size] = {};
  uint8_t current_drive = 0;
  int16_t drive_count = 0;
  uint16_t normal_cursor = 0x0607;
  WindowType current_window = 0;
  // The minute of the last clock-line refresh; 255 and 99 force the next one.
  uint8_t last_clock_minute = 0;
  // 1: get_key shows the cursor at its position while it waits.
  int16_t cursor_wanted = 0;
};
extern ScreenState screen;

// nullptr or an empty text: no file. Otherwise make_display_name of the name.
void set_current_file(const char* name);
// The padded name of the current file, nullptr while no file is chosen.
const char* chosen_file_name();
// Base name up to the first '.', upper case, cut at 8 and padded to 8, then ".SKD".
void make_display_name(const char* name);
// Reads the current drive and directory into screen.current_path (and the drive count
// when count_drives is non-zero) and, unless under the start option, draws row 1.
void read_current_path(int count_drives);
void show_current_path(const char* path);
