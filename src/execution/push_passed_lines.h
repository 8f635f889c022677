// Moving "D" and "W" lines whose start has passed on to their next due day.
#pragma once

#include <cstdint>

#include "schedule/schedule_record.h"

// Moves a "D" or "W" line on by its rule until its start lies after last_passed
// (a whole minute), in the table only. A line that would leave the last day of
// 2079 stays at its last date in the window. True when the line moved.
bool push_to_next_due_day(ScheduleRecord& line, int32_t last_passed);
// The same for every line of the table; true when any line moved.
bool push_passed_lines(int32_t last_passed);
