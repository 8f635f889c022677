#include "execution/prepare_next_run.h"

#include "common/types.h"
#include "execution/exec_request.h"
#include "execution/resident.h"
#include "runlog/run_log.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"
#include "screen/attributes.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"

int16_t start_now = 0;
int16_t missed_start = 0;
int16_t handover_failed = 0;
int16_t entry_logged = 0;

namespace {

// A day is 17FFACh ticks, not 1440 x 1092: the BIOS clock's own day.
constexpr int32_t ticks_per_day = 1572780;
constexpr int32_t ticks_per_minute = 1092;
constexpr int32_t minutes_per_day = 1440;
// k counts the days after tomorrow: 1095 is a start 1096 days ahead.
constexpr int32_t last_day_ahead = 1095;

constexpr const char* block_write_failed = " CANNOT WRITE TO THE RESIDENT'S BLOCK, SCHEDULE NOT STARTED ";

// The start fails: whatever request was waiting is cancelled as well.
void refuse_start(const char* text) {
  clear_pending_flag();
  if (start_option == 0 && continuation_mode == 0) {
    clear_cells(screen_pos(19, 7), attr::yellow, 42);
  }
  show_error_text(text);
}

// k: the start's day number less tomorrow's; lm, nm: the start's and the present minute of day.
uint32_t delay_ticks_for(int32_t k, int32_t lm, int32_t nm) {
  int32_t days = k;
  int32_t minutes = minutes_per_day - nm + lm;
  if (k == -1) {
    days = 0;
    minutes = lm - nm;
  } else if (minutes > minutes_per_day) {
    days = k + 1;
    minutes -= minutes_per_day;
  }
  const int32_t s = current_time.second;
  return static_cast<uint32_t>(days * ticks_per_day + minutes * ticks_per_minute - (18 * s + s / 5));
}

// The wait for the line's start; 0 when it cannot be waited for (passed, or more
// than 1096 days ahead). Passed "D" and "W" lines were pushed on before.
uint32_t wait_for_start(const ScheduleRecord& line) {
  const int32_t nm = minute_of_day(current_time.hhmm / 100, current_time.hhmm % 100);
  const StoredDate date = read_date_text(line.start_date);
  const TimeOfDay time = read_time_text(line.start_time);
  if (!names_a_minute(time)) {
    return 0;
  }
  const int32_t k = day_number(date.month, date.day, date.yy) - today_number() - 1;
  const int32_t lm = minute_of_day(time.hour, time.minute);
  // The present minute counts as passed.
  if (k >= -1 && (k != -1 || nm < lm) && k <= last_day_ahead) {
    return delay_ticks_for(k, lm, nm);
  }
  return 0;
}

}  // namespace

void stamp_present_moment(ScheduleRecord& line) {
  format_date_text(line.start_date, current_time.month, current_time.day, current_two_digit_year());
  format_time_text(line.start_time, current_time.hour, current_time.minute, current_time.suffix);
}

int16_t prepare_next_run(int16_t index) {
  ScheduleRecord& line = schedule_table.lines[index];
  ExecRequest request;
  RequestProblem problem = build_command(request, line, batch_interpreter());
  if (problem == RequestProblem::none) {
    problem = build_relaunch_text(request, current_path, current_file_name, static_cast<uint8_t>(index + 1));
  }
  if (problem != RequestProblem::none) {
    refuse_start(request_problem_text(problem));
    return 0;
  }
  uint32_t ticks = 1;
  if (continuation_mode != 0 && missed_start != 0) {
    // A start missed while the line before it ran goes at once, logged with the present moment.
    stamp_present_moment(line);
  } else if (start_now == 0) {
    ticks = wait_for_start(line);
    if (ticks == 0) {
      refuse_start(message_text(msg::schedule_not_started));
      return 0;
    }
  }
  set_delay_ticks(request, ticks);
  request.pending = 1;
  // The entry goes first and the request follows in the one write that makes it
  // wait: the resident takes no request before its entry is written, and until
  // then the block keeps the request that ran, by which a continuation run
  // started again after a kill tells how far the run before it came. The job
  // runs even when its log entry is lost; the user hears of it afterwards.
  const bool logged = entry_logged != 0 || append_run_log(index);
  if (!copy_request(reinterpret_cast<const uint8_t*>(&request))) {
    handover_failed = 1;
    if (logged) {
      write_run_log(LogStatus::cancelled);
    }
    refuse_start(block_write_failed);
    return 0;
  }
  if (!logged) {
    show_error_text(log_entry_lost_text);
  }
  return 1;
}
