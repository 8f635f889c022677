// The log viewer's window onto VELMAK.LOG: 26 consecutive entries held in the
// schedule table's storage, ten of them on the list rows, one highlighted.
#pragma once

#include <cstdint>
#include <cstdio>

#include "schedule/schedule_table.h"

constexpr int log_window_slots = schedule_storage_records;  // 26
constexpr int log_list_rows = 10;
// The window moves by halves at its ends.
constexpr int log_window_step = 13;

// Counts and positions are 32-bit, so a log of any length moves and shows right.
struct LogWindow {
  std::FILE* log = nullptr;  // read-only, open while the viewer is on screen
  int32_t log_total = 0;     // entries in the log
  int32_t log_current = 0;   // highlighted entry, from 1; 0 with no entry
  int list_top = 0;          // slot on the first list row
  int list_row = 0;          // list row (0 to 9) of the highlight
  int list_slot = 0;         // slot of the highlighted entry: list_top + list_row
};

extern LogWindow log_window;

enum class ListRedraw { none, one_row, list, blank_and_list };

// What a move asks of the screen; for a one-row move, where the highlight was.
struct WindowMove {
  ListRedraw redraw = ListRedraw::none;
  int previous_row = 0;
  int previous_slot = 0;
};

// Takes over the opened log (nullptr: no entries), clears the storage and
// holds entries 1 to 26 with the first highlighted.
void load_log_window(std::FILE* log, int32_t log_records);
// Closes the log; the window holds no entry afterwards.
void close_log_window();

WindowMove window_up();
WindowMove window_down();
WindowMove window_home();
WindowMove window_end();

// The entry held in a slot, all zero for a slot outside the window.
const ScheduleRecord& window_slot(int slot);
