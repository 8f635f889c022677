#pragma once

#include "nowtime/stamp_format.h"

// Where the date and the time come from: the host clock, or a test's script.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual StampDate read_date() = 0;  // INT 21h AH=2Ah: get date
  virtual StampTime read_time() = 0;  // INT 21h AH=2Ch: get time
};

// Reads the date, the time and the date again, so a stamp taken across midnight
// never joins one day's date to the other day's time.
StampMoment read_moment(ClockSource& clock);
