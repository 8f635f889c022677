// When a handed-over request falls due, on the scheduler's clock: seconds (or
// milliseconds) since the epoch, read as local time.
#pragma once

#include <cstdint>

#include "kivo/rules/delay_decode.h"
#include "platform/host/wall_moment.h"

// The latest moment at or before notice_seconds whose second of the minute is
// handover_second: the request is noticed a little after it was handed over.
int64_t handover_moment(int64_t notice_seconds, int handover_second);

// Second 0 of the minute the user meant: the hand-over's minute plus the
// minutes, plus the days as calendar days, so a daylight-saving change between
// the hand-over and the start does not move the start.
int64_t minute_delay_due(int64_t handover_seconds, const MinuteDelay& delay);

// The due moment of a request noticed at notice_ms: a minute-based delay
// counts from the minute of its hand-over, any other delay as plain ticks.
int64_t due_moment_ms(uint32_t delay_ticks, int64_t notice_ms);
