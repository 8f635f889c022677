#include "execution/prepare_next_run.h"

#include "common/types.h"
#include "execution/drive_agreement.h"
#include "execution/exec_request.h"
#include "execution/resident.h"
#include "execution/start_wait.h"
#include "execution/zone_agreement.h"
#include "runlog/run_log.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"
#include "screen/attributes.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"

CycleState cycle;

namespace {

constexpr const char* block_write_failed = " CANNOT WRITE TO THE RESIDENT'S BLOCK, SCHEDULE NOT STARTED ";

}  // namespace

void refuse_start(const char* text) {
  clear_pending_flag();
  if (program.start_option == 0 && program.continuation_mode == 0) {
    clear_cells(screen_pos(19, 7), attr::yellow, 42);
  }
  show_error_text(text);
}

void stamp_present_moment(ScheduleRecord& line) {
  format_date_text(line.start_date, current_time.month, current_time.day, current_two_digit_year());
  format_time_text(line.start_time, current_time.hour, current_time.minute, current_time.suffix);
}

int16_t prepare_next_run(int16_t index) {
  ScheduleRecord& line = schedule_table.lines[index];
  ExecRequest request;
  RequestProblem problem = build_command(request, line, batch_interpreter());
  if (problem == RequestProblem::none) {
    problem =
        build_relaunch_text(request, screen.current_path, screen.current_file_name, static_cast<uint8_t>(index + 1));
  }
  if (problem != RequestProblem::none) {
    refuse_start(request_problem_text(problem));
    return 0;
  }
  if (const char* disagreement = drive_disagreement_text(request)) {
    refuse_start(disagreement);
    return 0;
  }
  if (const char* disagreement = zone_disagreement_text()) {
    refuse_start(disagreement);
    return 0;
  }
  uint32_t ticks = 1;
  if (program.continuation_mode != 0 && cycle.missed_start != 0) {
    // A start missed while the line before it ran goes at once, logged with the present moment.
    stamp_present_moment(line);
  } else if (cycle.start_now == 0) {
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
  const bool logged = cycle.entry_logged != 0 || append_run_log(index);
  if (!copy_request(reinterpret_cast<const uint8_t*>(&request))) {
    cycle.handover_failed = 1;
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
