#include "execution/earlier_run.h"

#include <cstring>

#include "execution/exec_request.h"
#include "execution/fell_due.h"
#include "execution/resident.h"
#include "platform/dos/dos.h"
#include "runlog/run_log.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"
#include "screen/screen_state.h"

namespace {

// The fields that come from the line's own command text; the interpreter of a
// batch line comes from the environment, which need not be the same.
bool same_command(const ExecRequest& built, const ExecRequest& ran, ProgramType type) {
  return built.tail_length == ran.tail_length &&
         std::memcmp(built.command_tail, ran.command_tail, sizeof built.command_tail) == 0 &&
         std::memcmp(built.program_dir, ran.program_dir, sizeof built.program_dir) == 0 &&
         (type == ProgramType::bat ||
          std::memcmp(built.program_path, ran.program_path, sizeof built.program_path) == 0);
}

ExecRequest request_in_block() {
  ExecRequest ran;
  read_request(reinterpret_cast<uint8_t*>(&ran));
  return ran;
}

bool matches(const ScheduleRecord& line, const ExecRequest& ran) {
  ExecRequest built;
  return build_command(built, line, batch_interpreter()) == RequestProblem::none &&
         same_command(built, ran, line.program_type);
}

int32_t start_of_entry(const LogEntry& entry) {
  ScheduleRecord line;
  std::memcpy(static_cast<void*>(&line), &entry, log_copied_bytes);
  return is_continue_line(line) ? present_minute() : start_minute(line);
}

}  // namespace

bool ran_in_block(const ScheduleRecord& line) { return matches(line, request_in_block()); }

bool table_holds_the_line_that_ran() {
  const ExecRequest ran = request_in_block();
  for (int16_t i = 0; i < table_line_count(); ++i) {
    if (matches(schedule_table.lines[i], ran)) {
      return true;
    }
  }
  return false;
}

EarlierRun read_earlier_run(int16_t index, std::optional<int64_t> began) {
  const ScheduleRecord& line = schedule_table.lines[index];
  LogEntry last;
  LogEntry previous;
  const bool has_last = read_log_entry(0, last);
  const bool has_previous = read_log_entry(1, previous);
  enter_directory(screen.current_path);
  const bool last_waits = has_last && last.status == static_cast<char>(LogStatus::waiting);
  // The Waiting entry of another line: the next hand-over's, logged before the kill.
  const bool next_waits = last_waits && std::strncmp(last.command_text, line.command_text, command_text_size) != 0;
  EarlierRun earlier;
  // After a sort the line byte may name another line. A line that ran starts
  // no later than the moment its job began, as the resident recorded it; once
  // marked it has run or starts later. The present reading will not do: the
  // clock put back shows a passed start as ahead again.
  earlier.line_marked =
      !ran_in_block(line) || next_waits ||
      (!is_continue_line(line) && (line.run_mark == RunMark::has_run || starts_after_it_began(line, began)));
  earlier.next_logged = earlier.line_marked && last_waits;
  const LogEntry* finished = earlier.next_logged ? (has_previous ? &previous : nullptr) : (has_last ? &last : nullptr);
  earlier.reference = finished != nullptr ? start_of_entry(*finished) : present_minute();
  return earlier;
}
