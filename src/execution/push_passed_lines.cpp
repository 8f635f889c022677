#include "execution/push_passed_lines.h"

#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"

bool push_to_next_due_day(ScheduleRecord& line, int32_t last_passed) {
  const char rule = line.how_often[0];
  if (is_continue_line(line) || (rule != 'D' && rule != 'W')) {
    return false;
  }
  StoredDate date = read_date_text(line.start_date);
  const TimeOfDay time = read_time_text(line.start_time);
  if (!names_a_minute(time)) {
    return false;  // refused when it comes to be handed over
  }
  const int32_t minute = minute_of_day(time.hour, time.minute);
  int32_t day = day_number(date.month, date.day, date.yy);
  bool moved = false;
  while (whole_minute(day, minute) <= last_passed && advance_in_window(date, line.how_often)) {
    day = day_number(date.month, date.day, date.yy);
    moved = true;
  }
  if (moved) {
    format_date_text(line.start_date, date.month, date.day, date.yy);
  }
  return moved;
}

bool push_passed_lines(int32_t last_passed) {
  bool moved = false;
  for (int16_t i = 0; i < table_line_count(); ++i) {
    moved = push_to_next_due_day(schedule_table.lines[i], last_passed) || moved;
  }
  return moved;
}
