// Moments as ISO 8601 local time with the zone, the form the status, the
// logs and the schedule text show them in.
#pragma once

#include <cstdint>
#include <string>

// A moment in milliseconds since the epoch: "2026-12-25T21:41:00+01:00".
std::string iso_moment(int64_t moment_ms);
