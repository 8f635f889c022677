#include "nowtime/clock_source.h"

StampMoment read_moment(ClockSource& clock) {
  const StampDate first = clock.read_date();
  const StampTime time = clock.read_time();
  const StampDate second = clock.read_date();
  // When the dates differ midnight fell between the reads: an hour of 23 was read
  // before it, any other hour after it. When they agree either one will do.
  return {time.hour == 23 ? first : second, time};
}
