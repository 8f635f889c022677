#include "schedule/sort_schedule.h"

#include <compare>

#include "common/types.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"

namespace {

struct StartMoment {
  int year = 0;  // full year
  int month = 0;
  int day = 0;
  int hhmm = 0;
  auto operator<=>(const StartMoment&) const = default;
};

// A passed start sorts later than any real date; passed starts keep their own order.
struct SortKey {
  bool passed = false;
  StartMoment start;
  auto operator<=>(const SortKey&) const = default;
};

StartMoment present_moment() {
  StartMoment now{current_full_year(), current_time.month, current_time.day, current_time.hhmm};
  const ScheduleRecord& first = schedule_table.lines[0];
  if (continuation_mode != 0 && !is_continue_line(first)) {
    // The file is in start order, so line 0 began this cycle: lines that fell due
    // since then still count as to come.
    now.hhmm = hhmm_of(read_time_text(first.start_time));
  }
  return now;
}

SortKey key_of(const ScheduleRecord& line, const StartMoment& now) {
  const StoredDate date = read_date_text(line.start_date);
  const StartMoment start{full_year(date.yy), date.month, date.day, hhmm_of(read_time_text(line.start_time))};
  return {start <= now, start};
}

}  // namespace

void sort_schedule() {
  const int count = table_line_count();
  const StartMoment now = present_moment();
  SortKey keys[max_schedule_lines];
  bool placed[max_schedule_lines] = {};
  for (int i = 0; i < count; ++i) {
    if (!is_continue_line(schedule_table.lines[i])) {
      keys[i] = key_of(schedule_table.lines[i], now);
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
