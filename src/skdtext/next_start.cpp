#include "skdtext/next_start.h"

#include "common/types.h"
#include "execution/exec_request.h"
#include "execution/push_passed_lines.h"
#include "execution/start_wait.h"
#include "schedule/schedule_table.h"
#include "schedule/sort_schedule.h"
#include "schedule/time_rules.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "skdtext/message_line.h"

namespace {

time_t local_moment(int year, int month, int day, int hour, int minute, int second) {
  std::tm wall{};
  wall.tm_year = year - 1900;
  wall.tm_mon = month - 1;
  wall.tm_mday = day;
  wall.tm_hour = hour;
  wall.tm_min = minute;
  wall.tm_sec = second;
  wall.tm_isdst = -1;
  return std::mktime(&wall);
}

}  // namespace

NextStart next_start() {
  NextStart next;
  if (table_line_count() == 0) {
    next.why_not = "THE SCHEDULE HAS NO LINES";
    return next;
  }
  const ScheduleTable as_loaded = schedule_table;
  // What START UP does before it hands the first line over, in the table only.
  push_passed_lines(present_minute());
  sort_schedule();
  const int16_t index = schedule_table.line_order[0];
  const ScheduleRecord line = schedule_table.lines[index];
  schedule_table = as_loaded;
  ExecRequest request;
  RequestProblem problem = build_command(request, line, batch_interpreter());
  if (problem == RequestProblem::none) {
    problem =
        build_relaunch_text(request, screen.current_path, screen.current_file_name, static_cast<uint8_t>(index + 1));
  }
  if (problem != RequestProblem::none) {
    next.why_not = message_line(request_problem_text(problem));
    return next;
  }
  if (wait_for_start(line) == 0) {
    next.why_not = message_line(msg::schedule_not_started);
    return next;
  }
  const StoredDate date = read_date_text(line.start_date);
  const TimeOfDay time = read_time_text(line.start_time);
  next.found = true;
  next.line = index;
  next.due_at = local_moment(full_year(date.yy), date.month, date.day, time.hour, time.minute, 0);
  const time_t present = local_moment(current_full_year(), current_time.month, current_time.day,
                                      current_time.hhmm / 100, current_time.hhmm % 100, current_time.second);
  next.seconds = static_cast<int64_t>(next.due_at - present);
  return next;
}
