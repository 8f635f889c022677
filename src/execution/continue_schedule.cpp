#include "execution/continue_schedule.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "execution/prepare_next_run.h"
#include "execution/push_passed_lines.h"
#include "execution/resident.h"
#include "execution/save_for_hand_over.h"
#include "platform/dos.h"
#include "platform/dos_file.h"
#include "platform/install_record.h"
#include "runlog/run_log.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_table.h"
#include "schedule/sort_schedule.h"
#include "schedule/time_rules.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_state.h"

namespace {

constexpr MessageId error_in_opening_file = 51;
constexpr char no_such_line[] = "NO SUCH LINE IN THE SCHEDULE ";
constexpr char another_request_waits[] = "ANOTHER SCHEDULE WAS STARTED AND WAITS, THIS ONE ENDS HERE ";

// current_path and current_file_name from the directory and base name the
// resident program passed on; false when that schedule cannot be opened.
bool enter_schedule(const char* directory, const char* base_name) {
  if (std::strlen(directory) >= sizeof current_path) {
    return false;
  }
  std::strcpy(current_path, directory);
  set_current_file(base_name);
  if (no_file != 0) {
    return false;
  }
  if (!enter_directory(current_path)) {
    return false;
  }
  std::FILE* file = dos_fopen(current_file_name, "rb");
  if (file == nullptr) {
    return false;
  }
  std::fclose(file);
  return true;
}

int stopped_by(int16_t handed_over) { return handed_over != 0 ? 0 : 1; }

// Re-dates the line that has just run; false when the cycle is over.
bool mark_finished_line(ScheduleRecord& line) {
  line.run_mark = RunMark::has_run;
  if (!is_continue_line(line) && line.how_often[0] != '\0') {
    StoredDate date = read_date_text(line.start_date);
    advance_date(date, line.how_often);
    format_date_text(line.start_date, date.month, date.day, date.yy);
    // A job that ran past its next due day does not run again at once for it.
    push_to_next_due_day(line, present_minute());
    line.run_mark = RunMark::due;
    return true;
  }
  return line.how_often[0] != '\0' || table_line_count() != 1;
}

// Hands over the first line in start order, unless every line has run.
// reference: the whole minute the line that has just run began this run.
int run_first_in_start_order(int32_t reference) {
  // Lines that fell due before it are moved to their next due day; those that fell
  // due while it ran stay, and run at once in their order.
  push_passed_lines(reference - 1);
  sort_schedule_from(reference);
  if (!save_for_hand_over()) {
    return 1;
  }
  load_schedule(current_file_name);
  const ScheduleRecord& first = schedule_table.lines[0];
  if (first.run_mark == RunMark::has_run) {
    return 0;
  }
  const int32_t start = start_minute(first);
  if (reference <= start && start <= present_minute()) {
    missed_start = 1;
  }
  return stopped_by(prepare_next_run(0));
}

}  // namespace

int continue_schedule(int argument_count, char** arguments) {
  if (argument_count < 2 || std::strcmp(arguments[1], message_text(msg::marker)) != 0) {
    return 0;
  }
  continuation_mode = 1;
  missed_start = 0;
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
    show_error(error_in_opening_file);
    return 1;
  }
  load_schedule(current_file_name);
  const int16_t index = static_cast<int16_t>((argument_count > 4 ? static_cast<uint8_t>(arguments[4][0]) : 0) - 1);
  if (index < 0 || index >= table_line_count()) {
    show_error_text(no_such_line);
    return 1;
  }
  if (pending_flag() != 0) {
    // A schedule started while this line ran was the user's last word: its
    // request and its Waiting entry stay as they are.
    show_error_text(another_request_waits);
    return 0;
  }
  if (last_entry_is_waiting()) {
    write_run_log(LogStatus::finished);
  }
  get_key(get_key_refresh_only);
  enter_directory(current_path);

  start_now = 0;
  ScheduleRecord& line = schedule_table.lines[index];
  const int32_t reference = is_continue_line(line) ? present_minute() : start_minute(line);
  if (!mark_finished_line(line)) {
    return 0;  // a single line that does not repeat: the cycle is over
  }
  const int16_t next = static_cast<int16_t>(index + 1);
  if (next < table_line_count() && is_continue_line(schedule_table.lines[next])) {
    set_present_line_order();
    if (!save_for_hand_over()) {
      return 1;
    }
    // In the table only: the log entry carries the moment of the hand-over, the file keeps "C".
    stamp_present_moment(schedule_table.lines[next]);
    start_now = 1;
    return stopped_by(prepare_next_run(next));
  }
  return run_first_in_start_order(reference);
}
