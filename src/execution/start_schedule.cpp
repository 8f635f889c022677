#include "execution/start_schedule.h"

#include "common/types.h"
#include "execution/prepare_next_run.h"
#include "files/check_schedule_file.h"
#include "platform/dos_file.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

// "-S" and a name: the named file is checked and its first line handed over,
// without any screen; a refused file has been reported at report_pos.
int start_named_schedule() {
  current_window = window::start_up;
  chooser_caller_window = window::start_up;
  if (check_schedule_file(dos_fopen(current_file_name, "rb")) != 1) {
    return 27;
  }
  start_now = 0;
  prepare_next_run(0);
  return 1;
}

}  // namespace

int start_schedule() {
  if (start_option != 0) {
    return start_named_schedule();
  }
  // Not built yet: the interactive start returns to the menu at once.
  return 1;
}

int view_waiting_schedule() { return 1; }
