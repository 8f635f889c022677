// START UP and VIEW WAITING on the full screen of the fake host: the engine's
// drive (C:\VELMAK with the run log and a numbered help file, the schedules
// in C:\JOBS) and its resident stand-in.
#pragma once

#include <string>

#include "execution/engine_fixture.h"

class ScreenActionTest : public EngineTest {
 protected:
  void SetUp() override;

  // Runs an action until it returns, or -1 when it waits for a key the script lacks.
  template <typename Action>
  int run(Action action) {
    try {
      return action();
    } catch (const KeysExhausted&) {
      return -1;
    }
  }
  // The user's directory is the root of C:, the schedules lie in C:\JOBS.
  void work_in_root();
  // DAILY.SKD started with its first line waiting, through the start option.
  void start_daily();
  // The menu's window on screen, as before any action.
  static void back_in_menu();
  static std::string where();
  std::string last_log_status() const;
};

// The text of a row from a column, trailing blanks dropped.
std::string row_text(int row, int column, int count);
// The list row (0 to 9) highlighted across the window, -1 for none.
int highlighted_list_row();
