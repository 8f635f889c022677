// The scheduler's clock: the host's, shifted by VELMAK_CLOCK_OFFSET seconds, so
// that a shifted scheduler and its resident agree on the moment.
#pragma once

#include <cstdint>

struct SchedulerClock {
  int64_t offset_seconds = 0;

  int64_t now_ms() const;
  // The host's CLOCK_REALTIME moment that shows as moment_ms on this clock.
  int64_t to_host_ms(int64_t moment_ms) const { return moment_ms - offset_seconds * 1000; }
};
