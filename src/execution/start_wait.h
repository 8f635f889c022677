// The wait from the present moment to the start of a line, by which a line is
// handed over or its start refused.
#pragma once

#include <cstdint>

#include "schedule/schedule_record.h"

// Clock ticks from current_time to the line's start; 0 when it cannot be
// waited for: passed (the present minute counts as passed), more than 1096 days
// ahead, or a time that names no minute. Passed "D" and "W" lines are to be
// pushed on before.
uint32_t wait_for_start(const ScheduleRecord& line);
