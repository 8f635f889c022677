// Runs of blanks on a row of the screen, which curses would rather erase
// (ECH) than write.
#pragma once

#include <array>

#include "platform/dos/video.h"

// Whether the cell at column is one of at least three blanks in a row with
// the same attribute.
bool in_blank_run(const std::array<Cell, screen_columns>& row, int column);
