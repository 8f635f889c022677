#include "skdtext/next_start.h"

#include "common/types.h"
#include "execution/exec_request.h"
#include "execution/push_passed_lines.h"
#include "execution/start_wait.h"
#include "kivo/rules/due_moment.h"
#include "platform/host/host.h"
#include "schedule/schedule_table.h"
#include "schedule/sort_schedule.h"
#include "schedule/time_rules.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "skdtext/message_line.h"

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
  const uint32_t ticks = wait_for_start(line);
  if (ticks == 0) {
    next.why_not = message_line(msg::schedule_not_started);
    return next;
  }
  // When KIVO would run it, noticed as it is handed over: its own rule.
  const int64_t present = host().now_seconds();
  next.found = true;
  next.line = index;
  next.due_at = due_moment_ms(ticks, present * 1000) / 1000;
  next.seconds = next.due_at - present;
  return next;
}
