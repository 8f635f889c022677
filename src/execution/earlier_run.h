// Continuation mode may be started again with the same arguments when a run of
// it was killed before it handed a request over. What that earlier run already
// wrote is read back from the resident block, the run log and the schedule, so
// that no line is re-dated twice and no hand-over is logged or made twice.
#pragma once

#include <cstdint>
#include <optional>

#include "schedule/schedule_record.h"

// The request left in the block (the job that has just run, until a new
// request is copied) is this line's.
bool ran_in_block(const ScheduleRecord& line);
// Some line of the table is the one whose job has just run; false when the
// block holds another schedule's request, which was started while it ran.
bool table_holds_the_line_that_ran();

struct EarlierRun {
  bool line_marked = false;  // the finished line is marked and re-dated in the file
  bool next_logged = false;  // the Waiting entry of the next hand-over is in the log
  int32_t reference = 0;     // whole minute the finished line began, from its log entry
};
// Call with the schedule loaded and index the line byte's line; the directory
// of screen.current_path is current again afterwards.
// began: the resident's record of when the job fell due (ran_request_due()).
EarlierRun read_earlier_run(int16_t index, std::optional<int64_t> began);
