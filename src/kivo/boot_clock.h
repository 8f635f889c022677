// Process start times count clock ticks after boot; the boot's own moment
// turns them into wall-clock time.
#pragma once

#include <cstdint>

// The host CLOCK_REALTIME milliseconds of a moment given in clock ticks after
// boot; 0 when the boot time cannot be read.
int64_t boot_ticks_to_host_ms(uint64_t ticks);
