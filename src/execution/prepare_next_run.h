// The next-run engine: builds the request for one line of the schedule table,
// with its wait in clock ticks, logs it and hands it to the resident program.
#pragma once

#include <cstdint>

#include "schedule/schedule_record.h"

// The state of one hand-over of the schedule cycle.
struct CycleState {
  // The request is to start at once: one tick, no date arithmetic.
  int16_t start_now = 0;
  // Continuation mode found the first line in start order fell due while the line
  // before it ran; its passed start then runs at once.
  int16_t missed_start = 0;
  // A request could not be written into the resident's block; the program ends
  // with a non-zero status.
  int16_t handover_failed = 0;
  // The Waiting entry of this hand-over is in the log already: an earlier run of
  // the same continuation wrote it before it was killed.
  int16_t entry_logged = 0;
};
extern CycleState cycle;

// 1 when the line was handed over; 0 when its start failed, which is shown and
// cancels whatever request was waiting.
int16_t prepare_next_run(int16_t line);
// The present date and time of current_time written into the line's start fields.
void stamp_present_moment(ScheduleRecord& line);
// The start fails with the text: whatever request was waiting is cancelled as well.
void refuse_start(const char* text);
