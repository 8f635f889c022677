// Whether a line's start came while the job before it ran, told by moments on
// the scheduler's clock where they are known: after the clock is put back, a
// start that passed in the first pass of the hour still shows as ahead.
#pragma once

#include <cstdint>
#include <optional>

#include "schedule/schedule_record.h"

// line: not a continue line. began: when the job before it fell due, as the
// resident recorded it; without it, or without the clock's moment, the local
// readings are compared.
bool fell_due_by_now(const ScheduleRecord& line, std::optional<int64_t> began);
