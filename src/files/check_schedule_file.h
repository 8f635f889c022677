// Whether an opened schedule file may be used: it must exist, must not be
// read-only, must carry its own name in its header and, for START UP, hold a line.
#pragma once

#include <cstdint>
#include <cstdio>

#include "screen/windows.h"

// Takes the stream just opened on screen.current_file_name (nullptr when the open
// failed) and closes it. 1: loaded into the schedule table; 0: refused, with
// screen.no_file set and the name "   NO FILE  "; 2: a file without lines, refused for
// START UP. Each refusal is shown through show_error.
int16_t check_schedule_file(std::FILE* stream);
