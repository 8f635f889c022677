// The chooser's list of schedule file names, kept in the schedule table's storage.
#pragma once

#include <cstdint>

#include "screen/screen_state.h"

constexpr int file_slot_size = 10;  // 8 name characters as the search gives them, zero-filled
constexpr int file_name_characters = 8;
constexpr int max_listed_files = 70;
constexpr int files_per_row = 7;

// Slot index (0 to 69) of the list; the storage is the schedule table's.
char* file_list_slot(int index);

struct ChooserState {
  // Highlighted name and number of names of the chooser now on screen.
  int16_t chooser_index = 0;
  int16_t chooser_count = 0;
  // The window that was on screen when the chooser (or the open) was entered.
  WindowType chooser_caller_window = 0;
};
extern ChooserState chooser;

// One name of the list at its place: row 8 + index / 7, column 7 + 10 x (index mod 7).
void draw_file_name(int index, uint8_t attribute);
// Blanks rows 7 to 19 of the chooser and shows the names seven to a row from
// row 8, the highlighted one in reverse video.
void draw_file_list(int highlighted, int count);
