#include "schedule/sort_schedule.h"

#include <compare>

#include "common/types.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"

namespace {

// A passed start sorts later than any start to come; passed starts keep their own order.
struct SortKey {
  bool passed = false;
  int32_t start = 0;  // whole minute
  auto operator<=>(const SortKey&) const = default;
};

void sort_lines(int32_t first_to_come, bool ran_lines_passed) {
  const int count = table_line_count();
  SortKey keys[max_schedule_lines];
  bool placed[max_schedule_lines] = {};
  for (int i = 0; i < count; ++i) {
    const ScheduleRecord& line = schedule_table.lines[i];
    if (!is_continue_line(line)) {
      const int32_t start = start_minute(line);
      keys[i] = {start < first_to_come || (ran_lines_passed && line.run_mark == RunMark::has_run), start};
    }
  }
  int filled = 0;
  auto place = [&](int line) {
    placed[line] = true;
    schedule_table.line_order[filled++] = static_cast<int16_t>(line);
  };
  while (filled < count) {
    int best = -1;
    for (int i = 0; i < count; ++i) {
      if (!placed[i] && !is_continue_line(schedule_table.lines[i]) && (best < 0 || keys[i] < keys[best])) {
        best = i;
      }
    }
    if (best < 0) {
      // Only continue lines with no line above them are left: they go in table order.
      for (int i = 0; i < count; ++i) {
        if (!placed[i]) {
          place(i);
        }
      }
      break;
    }
    place(best);
    for (int next = best + 1; next < count && is_continue_line(schedule_table.lines[next]); ++next) {
      place(next);
    }
  }
}

}  // namespace

void sort_schedule() { sort_lines(present_minute() + 1, false); }

void sort_schedule_from(int32_t first_to_come) { sort_lines(first_to_come, true); }
