#include "execution/start_first_line.h"

#include "execution/prepare_next_run.h"
#include "execution/push_passed_lines.h"
#include "execution/resident.h"
#include "execution/save_for_hand_over.h"
#include "platform/dos/dos.h"
#include "platform/dos/writer_lock.h"
#include "runlog/run_log.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_table.h"
#include "schedule/sort_schedule.h"
#include "schedule/time_rules.h"
#include "screen/screen_state.h"

namespace {

bool order_is_as_stored() {
  for (int16_t i = 0; i < table_line_count(); ++i) {
    if (schedule_table.line_order[i] != i) {
      return false;
    }
  }
  return true;
}

// The request this start replaces, or whose job is running now: cancelled while
// it still waits, finished when the resident program has already started it.
void settle_waiting_entry() {
  LogEntry last;
  if (read_log_entry(0, last) && last.status == static_cast<char>(LogStatus::waiting)) {
    write_run_log(pending_flag() != 0 ? LogStatus::cancelled : LogStatus::finished);
  }
  enter_directory(screen.current_path);
}

}  // namespace

int16_t start_first_line() {
  cycle.start_now = 0;
  cycle.entry_logged = 0;
  const bool moved = push_passed_lines(present_minute());
  sort_schedule();
  if (moved || !order_is_as_stored()) {
    if (!save_for_hand_over()) {
      return 0;
    }
    load_schedule(screen.current_file_name);
  }
  // Two starts at once go one after the other: the later one finds the
  // earlier one's entry waiting and cancels it.
  const WriterLock writer;
  settle_waiting_entry();
  return prepare_next_run(0);
}
