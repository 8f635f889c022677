#pragma once

#include "nowtime/clock_source.h"

#include <cstdint>
#include <ctime>
#include <functional>

// The host's local time, shifted by a number of seconds. Each read takes the time
// afresh, as every DOS call does.
class HostClock final : public ClockSource {
 public:
  using NowFunction = std::function<std::time_t()>;

  explicit HostClock(std::int64_t offset_seconds, NowFunction now = host_now);

  StampDate read_date() override;
  StampTime read_time() override;

  static std::time_t host_now();

 private:
  std::tm local_now() const;

  std::int64_t offset_seconds_ = 0;
  NowFunction now_;
};
