// What continuation mode does to the schedule table when a line has run, in
// the table only: the rules one run of the cycle applies, shared by the
// continuation itself and by anything that tells the starts ahead.
#pragma once

#include <cstdint>
#include <optional>

#include "schedule/schedule_record.h"

enum class Finished { goes_on, cycle_over, window_over };

// Re-dates the line that has just run. A repeating line whose next date would
// leave 2079 has run for the last time: it stays as it is, marked, and ends the
// cycle as a start that fails.
Finished mark_finished_line(ScheduleRecord& line);
// Only a repeating line that ran out of its years stays marked as run.
bool ran_out_of_years(const ScheduleRecord& line);
bool continue_line_follows(int16_t index);
// The whole minute a line began this run: a continue line's is the present one.
int32_t reference_minute(const ScheduleRecord& line);
// Lines that fell due before reference are moved to their next due day; those
// that fell due while the line ran stay, and run at once in their order.
void order_after_run(int32_t reference);
// The first line in start order fell due while the line before it ran (which
// began at reference, its job at began as the resident recorded it), so that
// its passed start goes at once.
bool first_was_missed(int32_t reference, std::optional<int64_t> began, int64_t now_seconds);
