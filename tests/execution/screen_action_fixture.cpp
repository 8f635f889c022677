#include "execution/screen_action_fixture.h"

#include <cstring>

#include "common/types.h"
#include "platform/dos/drive_map.h"
#include "screen/keyboard.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "support/numbered_help.h"

void ScreenActionTest::SetUp() {
  EngineTest::SetUp();
  install_numbered_help(drive, "VELMAK");
  back_in_menu();
  screen.last_clock_minute = 255;
  screen.cursor_wanted = 0;
}

void ScreenActionTest::work_in_root() {
  std::strcpy(screen.current_path, "C:\\");
  drive_map_change_directory("C:\\");
}

void ScreenActionTest::start_daily() {
  write_schedule("DAILY", {{ProgramType::exe, "C:\\UTIL\\BACKUP /A", "10:00P", "06-15-88", "D"},
                           {ProgramType::bat, "C:\\BAT\\CLEANUP", "C", "", ""}});
  set_clock(1988, 6, 15, 21, 58, 30);
  ASSERT_EQ(start_with_option("DAILY"), 1);
  program.start_option = 0;
}

void ScreenActionTest::back_in_menu() { screen.current_window = window::main_menu; }

std::string ScreenActionTest::where() {
  const int drive = drive_map_current_drive();
  return std::string(1, static_cast<char>('A' + drive)) + ":\\" + drive_map_directory(drive);
}

std::string ScreenActionTest::last_log_status() const {
  const std::string bytes = log();
  return bytes.size() > 150 ? bytes.substr(bytes.size() - 3, 1) : "";
}

std::string row_text(int row, int column, int count) {
  std::string text = screen_text(row, column, count);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int highlighted_list_row() {
  for (int row = 0; row < 10; ++row) {
    if (screen_attributes_are(8 + row, 6, 72, 0x70)) {
      return row;
    }
  }
  return -1;
}
