#include "kivo/scheduler_clock.h"

#include <ctime>

int64_t SchedulerClock::now_ms() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000 + offset_seconds * 1000;
}
