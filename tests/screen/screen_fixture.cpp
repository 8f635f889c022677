#include "screen_fixture.h"

#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

void ScreenTest::SetUp() {
  HostTest::SetUp();
  trim_messages();
  screen = ScreenState{};
  set_current_file(nullptr);
  screen.last_clock_minute = 255;
}

void fill_screen_with_marks() {
  for (auto& row : video_screen().cells) {
    row.fill(mark_cell);
  }
}

ScreenCells screen_cells() { return video_screen().cells; }
