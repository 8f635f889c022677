#include "execution/continue_schedule.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "common/types.h"
#include "execution/cycle_step.h"
#include "execution/earlier_run.h"
#include "execution/prepare_next_run.h"
#include "execution/resident.h"
#include "execution/save_for_hand_over.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/writer_lock.h"
#include "platform/host/host.h"
#include "platform/host/install_record.h"
#include "runlog/run_log.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_state.h"

namespace {

constexpr char no_such_line[] = "NO SUCH LINE IN THE SCHEDULE ";
constexpr char another_schedule_started[] = "ANOTHER SCHEDULE WAS STARTED, THIS ONE ENDS HERE ";

// screen.current_path and screen.current_file_name from the directory and base name the
// resident program passed on; false when that schedule cannot be opened.
bool enter_schedule(const char* directory, const char* base_name) {
  if (std::strlen(directory) >= sizeof screen.current_path) {
    return false;
  }
  std::strcpy(screen.current_path, directory);
  set_current_file(base_name);
  if (screen.no_file != 0) {
    return false;
  }
  if (!enter_directory(screen.current_path)) {
    return false;
  }
  std::FILE* file = dos_fopen(screen.current_file_name, "rb");
  if (file == nullptr) {
    return false;
  }
  std::fclose(file);
  return true;
}

int stopped_by(int16_t handed_over) { return handed_over != 0 ? 0 : 1; }

// A repeating line has run for the last time the years a schedule holds
// allow: the cycle ends as a start that fails.
int end_of_years() {
  refuse_start(message_text(msg::schedule_not_started));
  return 1;
}

// Hands over the first line in start order, unless every line has run; the
// schedule is saved in that order. reference: the whole minute the line that
// has just run began this run; began: when its job fell due, as the resident
// recorded it.
int hand_over_first_in_start_order(int32_t reference, std::optional<int64_t> began) {
  const ScheduleRecord& first = schedule_table.lines[0];
  if (first.run_mark == RunMark::has_run) {
    return 0;
  }
  if (first_was_missed(reference, began, host().now_seconds())) {
    cycle.missed_start = 1;
  }
  return stopped_by(prepare_next_run(0));
}

int hand_over_continue_line(int16_t next) {
  // In the table only: the log entry carries the moment of the hand-over, the file keeps "C".
  stamp_present_moment(schedule_table.lines[next]);
  cycle.start_now = 1;
  return stopped_by(prepare_next_run(next));
}

// An earlier run marked the line and saved the schedule: only its hand-over is left.
int finish_earlier_run(int16_t index, int32_t reference, std::optional<int64_t> began) {
  if (ran_out_of_years(schedule_table.lines[index]) && ran_in_block(schedule_table.lines[index])) {
    return end_of_years();
  }
  // A continue line under the finished line was next: the file kept its order,
  // and the block holds the finished line's request or, copied already, the
  // continue line's.
  if (continue_line_follows(index) &&
      (ran_in_block(schedule_table.lines[index]) || ran_in_block(schedule_table.lines[index + 1]))) {
    return hand_over_continue_line(static_cast<int16_t>(index + 1));
  }
  return hand_over_first_in_start_order(reference, began);
}

int mark_and_hand_over(int16_t index, std::optional<int64_t> began) {
  ScheduleRecord& line = schedule_table.lines[index];
  const int32_t reference = reference_minute(line);
  const Finished finished = mark_finished_line(line);
  if (finished == Finished::cycle_over) {
    return 0;  // a single line that does not repeat
  }
  if (finished == Finished::window_over) {
    set_present_line_order();
    return save_for_hand_over() ? end_of_years() : 1;
  }
  if (continue_line_follows(index)) {
    set_present_line_order();
    return save_for_hand_over() ? hand_over_continue_line(static_cast<int16_t>(index + 1)) : 1;
  }
  order_after_run(reference);
  if (!save_for_hand_over()) {
    return 1;
  }
  load_schedule(screen.current_file_name);
  return hand_over_first_in_start_order(reference, began);
}

}  // namespace

int continue_schedule(int argument_count, char** arguments) {
  if (argument_count < 2 || std::strcmp(arguments[1], message_text(msg::marker)) != 0) {
    return 0;
  }
  program.continuation_mode = 1;
  cycle.missed_start = 0;
  // Nothing is written or handed over unless the resident program, the
  // installed directory, the schedule and its line are all there.
  if (find_resident() == 0) {
    show_error(msg::no_resident);
    return 1;
  }
  if (installed_mark() == 0) {
    show_error(msg::not_installed);
    return 1;
  }
  take_over_installed_directory();
  if (argument_count < 4 || !enter_schedule(arguments[2], arguments[3])) {
    show_error(msg::error_in_opening_file);
    return 1;
  }
  load_schedule(screen.current_file_name);
  const int16_t index = static_cast<int16_t>((argument_count > 4 ? static_cast<uint8_t>(arguments[4][0]) : 0) - 1);
  if (index < 0 || index >= table_line_count()) {
    show_error_text(no_such_line);
    return 1;
  }
  // A start in another velmak waits until this one has handed over.
  const WriterLock writer;
  if (pending_flag() != 0 || !table_holds_the_line_that_ran()) {
    // A schedule started while this line ran was the user's last word: its
    // request and its log entry stay as they are, whether it waits or was cancelled.
    show_error_text(another_schedule_started);
    return 0;
  }
  get_key(get_key_refresh_only);
  const std::optional<int64_t> began = ran_request_due();
  const EarlierRun earlier = read_earlier_run(index, began);
  bool log_updated = true;
  if (!earlier.line_marked) {
    LogEntry last;
    if (read_log_entry(0, last) && last.status == static_cast<char>(LogStatus::waiting)) {
      log_updated = write_run_log(LogStatus::finished);
    }
  }
  enter_directory(screen.current_path);
  if (!log_updated) {
    // The schedule goes on all the same; the status tells of the lost letter.
    show_error_text(log_update_lost_text);
  }
  cycle.start_now = 0;
  cycle.entry_logged = earlier.next_logged ? 1 : 0;
  const int status =
      earlier.line_marked ? finish_earlier_run(index, earlier.reference, began) : mark_and_hand_over(index, began);
  return log_updated ? status : 1;
}
