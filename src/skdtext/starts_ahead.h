// The starts the cycle would make from now on, by the rules it runs by: the
// start as START UP makes it, then each line re-dated, continue lines after
// their line and the next line chosen as continuation mode does, every job
// taken as ending the moment it starts. The table and the file stay as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/schedule_record.h"

struct StartAhead {
  int64_t due = 0;        // seconds on the scheduler's clock, as KIVO would run it
  int16_t line = 0;       // its index in the file as the cycle then holds it
  ScheduleRecord record;  // the line as then stored
};

struct StartsAhead {
  std::vector<StartAhead> starts;
  std::string end;  // why the cycle ends before the count is reached, else empty
};

// With the schedule loaded, current_path and current_file_name set, and the
// headless host installed.
StartsAhead starts_ahead(int count);
