// The in-memory copy of the one schedule the program works on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "schedule/schedule_record.h"

constexpr int schedule_storage_size = 4000;
constexpr int schedule_storage_records = schedule_storage_size / schedule_record_size;  // 26

struct ScheduleTable {
  // lines and spare are one 4000-byte storage area, shared with the log viewer's
  // window of log records and the chooser's list of names; every action on a
  // schedule loads it afresh. Lines past the last one stay all zero, so the
  // record after the last line reads as empty.
  // Each record starts all zero by its own initialisers; an "= {}" here makes
  // GCC 12 fail on a ScheduleTable temporary.
  ScheduleRecord lines[schedule_storage_records];
  uint8_t spare[schedule_storage_size - schedule_storage_records * schedule_record_size] = {};
  int16_t line_count = 0;  // 0 to max_schedule_lines
  // The order in which save_schedule writes the lines.
  int16_t line_order[max_schedule_lines] = {};
  int16_t lines_deleted = 0;  // set by the editor, cleared by a save
};

static_assert(offsetof(ScheduleTable, spare) == schedule_storage_records * schedule_record_size);
static_assert(offsetof(ScheduleTable, line_count) == schedule_storage_size);

extern ScheduleTable schedule_table;

// The 4000 bytes of the storage area, from the first line on.
uint8_t* schedule_storage();
void clear_schedule_storage();
// line_count kept within 0 to max_schedule_lines, whatever a caller left in it.
int16_t table_line_count();
// line_order := 0, 1, 2, ...: the next save keeps the lines where they are.
void set_present_line_order();
