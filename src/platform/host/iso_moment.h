// Moments as ISO 8601 local time, the form the status, the logs and the
// schedule text show them in.
#pragma once

#include <cstdint>
#include <string>

// The parts of the form an output wants beside the date and the second.
struct IsoForm {
  char date_time_separator = 'T';
  bool milliseconds = false;
  bool zone = true;
};

// A moment in milliseconds since the epoch: "2026-12-25T21:41:00+01:00" by
// default, "2026-12-25 21:41:00.004" with a blank, milliseconds and no zone.
std::string iso_moment(int64_t moment_ms, IsoForm form = {});
