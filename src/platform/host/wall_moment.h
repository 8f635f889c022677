// Moments on the scheduler's clock (seconds since the epoch) and the local
// clock readings they show, by the zone the process runs by. Both programs
// read a start this one way, so that KIVO's wait, velmak's checks and
// skdtext's answers agree in every zone and across every change.
#pragma once

#include <cstdint>

#include "platform/host/host.h"

struct WallMinute {
  int year = 1980;
  int month = 1;  // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
};

// The first moment not before not_before_seconds at which the local clock
// shows second 0 of the minute: in the hour the clock shows twice when it is put
// back, the pass after a hand-over in the second pass is the second one. For a
// minute skipped when the clock is put forward, the moment the clock jumps.
int64_t local_moment(const WallMinute& minute, int64_t not_before_seconds);

// The local reading of a moment, to the minute.
WallMinute wall_minute_of(int64_t seconds);
// The second of the local minute the moment lies in, 0 to 59 (a leap second
// shows as 59).
int local_second_of(int64_t seconds);
// The local reading of a moment as the host's clock gives it; a leap second
// shows as the second before it, as DOS counts 0 to 59.
HostDateTime local_reading(int64_t seconds, int hundredths);
