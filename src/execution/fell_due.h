// A line's start against the moments on the scheduler's clock where they are
// known: after the clock is put back, a start that passed in the first pass of
// the hour still shows as ahead.
#pragma once

#include <cstdint>
#include <optional>

#include "schedule/schedule_record.h"

// Whether the line's start lies after the moment its job began: once it has
// run it is re-dated past it, until then it is not. began: as the resident
// recorded it; without it the local readings of the start and the present are
// compared.
bool starts_after_it_began(const ScheduleRecord& line, std::optional<int64_t> began);

// line: not a continue line. began: when the job before it fell due, as the
// resident recorded it; without it the local readings are compared.
bool fell_due_by_now(const ScheduleRecord& line, std::optional<int64_t> began, int64_t now_seconds);
