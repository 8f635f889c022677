#include "execution/continue_schedule.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "execution/prepare_next_run.h"
#include "execution/resident.h"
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

// Day number and hhmm, each compared on its own.
struct Moment {
  int32_t day = 0;
  int16_t hhmm = 0;
};

Moment present_moment() { return {today_number(), current_time.hhmm}; }

Moment start_of(const ScheduleRecord& line) {
  const StoredDate date = read_date_text(line.start_date);
  return {day_number(date.month, date.day, date.yy), hhmm_of(read_time_text(line.start_time))};
}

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

// Hands over the first line in start order, unless every line has run.
void run_first_in_start_order(const Moment& reference) {
  sort_schedule();
  save_schedule();
  load_schedule(current_file_name);
  const ScheduleRecord& first = schedule_table.lines[0];
  if (first.run_mark == RunMark::has_run) {
    return;
  }
  // Fell due between the start of the line that has just run and now.
  const Moment start = start_of(first);
  const Moment now = present_moment();
  if (start.day >= reference.day && start.hhmm >= reference.hhmm && start.day <= now.day && start.hhmm <= now.hhmm) {
    missed_start = 1;
  }
  prepare_next_run(0);
}

}  // namespace

void continue_schedule(int argument_count, char** arguments) {
  if (argument_count < 2 || std::strcmp(arguments[1], message_text(msg::marker)) != 0) {
    return;
  }
  continuation_mode = 1;
  missed_start = 0;
  // Nothing is written or handed over unless the resident program, the
  // installed directory, the schedule and its line are all there.
  if (find_resident() == 0) {
    show_error(msg::no_resident);
    return;
  }
  if (installed_mark() == 0) {
    show_error(msg::not_installed);
    return;
  }
  take_over_installed_directory();
  if (argument_count < 4 || !enter_schedule(arguments[2], arguments[3])) {
    show_error(error_in_opening_file);
    return;
  }
  load_schedule(current_file_name);
  const int16_t index = static_cast<int16_t>((argument_count > 4 ? static_cast<uint8_t>(arguments[4][0]) : 0) - 1);
  if (index < 0 || index >= table_line_count()) {
    show_error_text(no_such_line);
    return;
  }
  write_run_log(LogStatus::finished);
  get_key(get_key_refresh_only);
  enter_directory(current_path);

  start_now = 0;
  ScheduleRecord& line = schedule_table.lines[index];
  line.run_mark = RunMark::has_run;
  const Moment reference = is_continue_line(line) ? present_moment() : start_of(line);
  if (!is_continue_line(line) && line.how_often[0] != '\0') {
    StoredDate date = read_date_text(line.start_date);
    advance_date(date, line.how_often);
    format_date_text(line.start_date, date.month, date.day, date.yy);
    line.run_mark = RunMark::due;
  } else if (line.how_often[0] == '\0' && table_line_count() == 1) {
    return;  // a single line that does not repeat: the cycle is over
  }
  const int16_t next = static_cast<int16_t>(index + 1);
  if (next < table_line_count() && is_continue_line(schedule_table.lines[next])) {
    set_present_line_order();
    save_schedule();
    // In the table only: the log entry carries the moment of the hand-over, the file keeps "C".
    stamp_present_moment(schedule_table.lines[next]);
    start_now = 1;
    prepare_next_run(next);
    return;
  }
  run_first_in_start_order(reference);
}
