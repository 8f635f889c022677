#include "execution/fell_due.h"

#include <limits>

#include "platform/host/wall_moment.h"
#include "schedule/time_rules.h"

namespace {

// The first moment the local clock shows the line's start (the jump, for a
// skipped minute) at or after not_before; nullopt for a time no clock shows.
std::optional<int64_t> start_moment(const ScheduleRecord& line, int64_t not_before) {
  const StoredDate date = read_date_text(line.start_date);
  const TimeOfDay time = read_time_text(line.start_time);
  if (!names_a_minute(time)) {
    return std::nullopt;
  }
  return local_moment({full_year(date.yy), date.month, date.day, time.hour, time.minute}, not_before);
}

}  // namespace

bool starts_after_it_began(const ScheduleRecord& line, std::optional<int64_t> began) {
  if (!began) {
    return start_minute(line) > present_minute();
  }
  // The first pass of a repeated hour: a line that has just run began at or after it.
  const std::optional<int64_t> start = start_moment(line, std::numeric_limits<int64_t>::min() / 2);
  return start && *start > *began;
}

bool fell_due_by_now(const ScheduleRecord& line, std::optional<int64_t> began, int64_t now_seconds) {
  if (!began) {
    return start_minute(line) <= present_minute();
  }
  // A time no clock shows is refused when it comes to be handed over.
  const std::optional<int64_t> start = start_moment(line, *began);
  return start && *start <= now_seconds;
}
