#include "execution/cycle_step.h"

#include "execution/fell_due.h"
#include "execution/push_passed_lines.h"
#include "schedule/schedule_table.h"
#include "schedule/sort_schedule.h"
#include "schedule/time_rules.h"

Finished mark_finished_line(ScheduleRecord& line) {
  line.run_mark = RunMark::has_run;
  if (!is_continue_line(line) && line.how_often[0] != '\0') {
    StoredDate date = read_date_text(line.start_date);
    if (!advance_in_window(date, line.how_often)) {
      return Finished::window_over;
    }
    format_date_text(line.start_date, date.month, date.day, date.yy);
    // A job that ran past its next due day does not run again at once for it.
    push_to_next_due_day(line, present_minute());
    line.run_mark = RunMark::due;
    return Finished::goes_on;
  }
  return line.how_often[0] != '\0' || table_line_count() != 1 ? Finished::goes_on : Finished::cycle_over;
}

bool ran_out_of_years(const ScheduleRecord& line) {
  return !is_continue_line(line) && line.how_often[0] != '\0' && line.run_mark == RunMark::has_run;
}

bool continue_line_follows(int16_t index) {
  const int16_t next = static_cast<int16_t>(index + 1);
  return next < table_line_count() && is_continue_line(schedule_table.lines[next]);
}

int32_t reference_minute(const ScheduleRecord& line) {
  return is_continue_line(line) ? present_minute() : start_minute(line);
}

void order_after_run(int32_t reference) {
  push_passed_lines(reference - 1);
  sort_schedule_from(reference);
}

bool first_was_missed(int32_t reference, std::optional<int64_t> began, int64_t now_seconds) {
  const ScheduleRecord& first = schedule_table.lines[0];
  return reference <= start_minute(first) && fell_due_by_now(first, began, now_seconds);
}
