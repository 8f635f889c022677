// Waiting for keys while the clock line is kept current.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "screen/screen_state.h"

constexpr int get_key_refresh_only = -1;

// -1: refreshes current_time and returns 0 without looking at the keyboard.
// 0 or a position: waits for a key, redrawing the clock line when the minute
// changes, and returns its first code (0 for an extended key, whose scan code
// the caller reads with console_read_key).
int get_key(int pos);
