// Where KIVO's clock offset comes from. VELMAK_CLOCK_OFFSET fixes it for the
// whole residency; the configuration file's CLOCK_OFFSET is read again on
// SIGHUP, so that the offset can be moved without unloading and the request
// that waits falls due on the moved clock.
#pragma once

#include <cstdint>
#include <string>

#include "kivo/scheduler_clock.h"

struct ClockSetting {
  SchedulerClock clock;
  bool follows_file = false;  // the variable was unset at the load
  std::string warning;        // a malformed value, ignored
};

// The offset at the load, set in the variable for the programs KIVO starts:
// nowtime reads the variable alone, and a job's stamps then agree with the
// clock it was started by, also when the offset is kept in the file.
ClockSetting load_clock_setting();
// The file's offset read anew (0 when it names none), or current with the
// problem when the file cannot be read or holds a bad line; either is set in the
// variable as at the load.
int64_t reread_clock_offset(int64_t current, std::string& problem);
