// The screen tests run on the fake host with the table trimmed, as after start-up.
#pragma once

#include <array>

#include "platform/dos/video.h"
#include "support/fake_host.h"

class ScreenTest : public HostTest {
 protected:
  void SetUp() override;
};

using ScreenCells = std::array<std::array<Cell, screen_columns>, screen_rows>;

// Covers every cell with a character and attribute no drawing uses, so blanked
// and untouched cells tell apart.
void fill_screen_with_marks();
ScreenCells screen_cells();
constexpr Cell mark_cell{'#', 0x4F};
