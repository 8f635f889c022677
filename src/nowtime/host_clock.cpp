#include "nowtime/host_clock.h"

#include <algorithm>
#include <utility>

HostClock::HostClock(std::int64_t offset_seconds, NowFunction now)
    : offset_seconds_{offset_seconds}, now_{std::move(now)} {}

// CLOCK_REALTIME, as velmak and KIVO read it: std::time may answer from a clock
// that turns over a tick after the second has begun.
std::time_t HostClock::host_now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}

std::tm HostClock::local_now() const {
  const std::time_t moment = now_() + static_cast<std::time_t>(offset_seconds_);
  std::tm fields{};
  if (localtime_r(&moment, &fields) == nullptr) {
    // Day 0 makes the date unprintable, so the failure is reported, not stamped.
    return std::tm{};
  }
  return fields;
}

StampDate HostClock::read_date() {
  const std::tm fields = local_now();
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday};
}

StampTime HostClock::read_time() {
  const std::tm fields = local_now();
  // A leap second shows as :59; the DOS clock has no :60.
  return {fields.tm_hour, fields.tm_min, std::min(fields.tm_sec, 59)};
}
