#include "execution/fell_due.h"

#include "platform/host/host.h"
#include "platform/host/wall_moment.h"
#include "schedule/time_rules.h"

bool fell_due_by_now(const ScheduleRecord& line, std::optional<int64_t> began) {
  const std::optional<int64_t> now = host().now_seconds();
  if (!began || !now) {
    return start_minute(line) <= present_minute();
  }
  const StoredDate date = read_date_text(line.start_date);
  const TimeOfDay time = read_time_text(line.start_time);
  if (!names_a_minute(time)) {
    return false;  // refused when it comes to be handed over
  }
  const WallMinute start{full_year(date.yy), date.month, date.day, time.hour, time.minute};
  return local_moment(start, *began) <= *now;
}
