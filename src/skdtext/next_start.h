// The line a start of the loaded schedule would hand over now, and when it
// would run, by the engine's own rules; the table and the file stay as they are.
#pragma once

#include <cstdint>
#include <string>

struct NextStart {
  bool found = false;
  int16_t line = 0;     // index into the table as loaded (the file's order)
  int64_t due_at = 0;   // seconds on the scheduler's clock
  int64_t seconds = 0;  // from the present moment of current_time to due
  std::string why_not;  // when none is found: the message the start would show
};

// With the schedule loaded, screen.current_path and screen.current_file_name set, current_time fresh.
NextStart next_start();
