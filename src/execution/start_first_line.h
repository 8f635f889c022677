// The start of a schedule from START UP and "-S".
#pragma once

#include <cstdint>

// Moves passed "D" and "W" lines to their next due day, puts the loaded schedule
// in start order (saved when that changed it), settles the Waiting entry of the
// request this start replaces, and hands over the first line. 1 when handed over.
int16_t start_first_line();
