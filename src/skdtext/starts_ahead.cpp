#include "skdtext/starts_ahead.h"

#include <optional>

#include "execution/cycle_step.h"
#include "execution/push_passed_lines.h"
#include "execution/start_wait.h"
#include "kivo/rules/due_moment.h"
#include "platform/host/host.h"
#include "schedule/schedule_table.h"
#include "schedule/sort_schedule.h"
#include "schedule/time_rules.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "skdtext/headless.h"
#include "skdtext/message_line.h"
#include "skdtext/next_start.h"

namespace {

constexpr char not_repeated[] = "the last line to run does not repeat";
constexpr char all_ran[] = "every line has run";

// The table as a save and a new load leave it: the lines in line_order.
void take_line_order() {
  ScheduleRecord ordered[max_schedule_lines];
  const int16_t count = table_line_count();
  for (int16_t i = 0; i < count; ++i) {
    ordered[i] = schedule_table.lines[schedule_table.line_order[i]];
  }
  for (int16_t i = 0; i < count; ++i) {
    schedule_table.lines[i] = ordered[i];
  }
  set_present_line_order();
}

void stand_at(std::optional<int64_t> moment) {
  pin_headless_clock(moment);
  get_key(get_key_refresh_only);
}

// When KIVO would run the line handed over now: at once (one tick), or after
// the wait the engine computes, read by KIVO's own rule; nullopt when the start fails.
std::optional<int64_t> due_of(const ScheduleRecord& line, bool at_once, int64_t now) {
  if (at_once) {
    return now;
  }
  const uint32_t ticks = wait_for_start(line);
  if (ticks == 0) {
    return std::nullopt;
  }
  return due_moment_ms(ticks, now * 1000) / 1000;
}

// The cycle from its first start on; the reason it ends, or empty at the count.
std::string run_ahead(int count, int64_t now, std::vector<StartAhead>& starts) {
  push_passed_lines(present_minute());
  sort_schedule();
  take_line_order();
  int16_t index = 0;
  bool at_once = false;
  for (;;) {
    const std::optional<int64_t> due = due_of(schedule_table.lines[index], at_once, now);
    if (!due) {
      return message_line(msg::schedule_not_started);
    }
    starts.push_back({*due, index, schedule_table.lines[index]});
    if (static_cast<int>(starts.size()) == count) {
      return {};
    }
    now = *due;
    stand_at(now);
    ScheduleRecord& line = schedule_table.lines[index];
    const int32_t reference = reference_minute(line);
    const Finished finished = mark_finished_line(line);
    if (finished == Finished::cycle_over) {
      return not_repeated;
    }
    if (finished == Finished::window_over) {
      return message_line(msg::schedule_not_started);
    }
    if (continue_line_follows(index)) {
      ++index;
      at_once = true;
      continue;
    }
    order_after_run(reference);
    take_line_order();
    index = 0;
    if (schedule_table.lines[0].run_mark == RunMark::has_run) {
      return all_ran;
    }
    at_once = first_was_missed(reference, *due, now);
  }
}

}  // namespace

StartsAhead starts_ahead(int count) {
  StartsAhead ahead;
  const NextStart first = next_start();
  if (!first.found) {
    ahead.end = first.why_not;
    return ahead;
  }
  if (count <= 0) {
    return ahead;
  }
  const ScheduleTable as_loaded = schedule_table;
  const int64_t now = host().now_seconds();
  stand_at(now);
  ahead.end = run_ahead(count, now, ahead.starts);
  stand_at(std::nullopt);
  schedule_table = as_loaded;
  return ahead;
}
