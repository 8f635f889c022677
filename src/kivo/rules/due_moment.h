// When a handed-over request falls due, on the scheduler's clock: seconds (or
// milliseconds) since the epoch, read as local time.
#pragma once

#include <cstdint>

#include "kivo/rules/delay_decode.h"

struct WallMinute {
  int year = 1980;
  int month = 1;  // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
};

// The latest moment at or before notice_seconds whose second of the minute is
// handover_second: the request is noticed a little after it was handed over.
int64_t handover_moment(int64_t notice_seconds, int handover_second);

// The first moment not before not_before_seconds at which the local clock
// shows second 0 of the minute: in the hour the clock shows twice when it is put
// back, the pass after a hand-over in the second pass is the second one. For a
// minute skipped when the clock is put forward, the moment the clock jumps.
int64_t local_moment(const WallMinute& minute, int64_t not_before_seconds);

// Second 0 of the minute the user meant: the hand-over's minute plus the
// minutes, plus the days as calendar days, so a daylight-saving change between
// the hand-over and the start does not move the start.
int64_t minute_delay_due(int64_t handover_seconds, const MinuteDelay& delay);

// The due moment of a request noticed at notice_ms: a minute-based delay
// counts from the minute of its hand-over, any other delay as plain ticks.
int64_t due_moment_ms(uint32_t delay_ticks, int64_t notice_ms);
