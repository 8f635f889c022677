#include "schedule/schedule_table.h"

#include <cstring>

ScheduleTable schedule_table;

uint8_t* schedule_storage() { return reinterpret_cast<uint8_t*>(&schedule_table); }

void clear_schedule_storage() { std::memset(schedule_storage(), 0, schedule_storage_size); }

int16_t table_line_count() {
  const int16_t count = schedule_table.line_count;
  return count < 0 ? 0 : (count > max_schedule_lines ? max_schedule_lines : count);
}

void set_present_line_order() {
  for (int16_t i = 0; i < max_schedule_lines; ++i) {
    schedule_table.line_order[i] = i;
  }
}
