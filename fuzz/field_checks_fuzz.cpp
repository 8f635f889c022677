// The four fields of a schedule line typed with any keys the field editor
// lets through. What a check stores is a whole field: a time and a date that
// exist, shown and typed again as the same minute and day; a repeat the engine
// knows; a command whose program KIVO finds where the editor found it.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/types.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "editor/field_table.h"
#include "execution/exec_request.h"
#include "kivo/rules/job_paths.h"
#include "kivo/rules/request_block.h"
#include "schedule/decimal_text.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "support/field_round_trip.h"
#include "support/fuzz_session.h"

namespace {

constexpr char interpreter[] = "C:\\VELMAK\\COMMAND.COM";

template <size_t N>
bool terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

// The request KIVO would get for the line, taken apart as KIVO takes it.
void check_command_reaches_kivo(const ScheduleRecord& line) {
  ExecRequest request;
  const RequestProblem problem = build_command(request, line, interpreter);
  FUZZ_CHECK(problem == RequestProblem::none);
  FUZZ_CHECK(build_relaunch_text(request, "C:\\JOBS", "WEEK    .SKD", 1) == RequestProblem::none);
  BlockBytes block{};
  std::memcpy(block.data() + block_offset::request, &request, sizeof request);
  const JobReading reading = read_job(block);
  FUZZ_CHECK(reading.ok);
  const HostTarget target = resolve_program(reading.job.program_dir, reading.job.program_path);
  FUZZ_CHECK(target.ok);
}

void check_command(std::string_view text) {
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  type_field(text, field::command);
  if (check_command_field() != 1) {
    return;
  }
  FUZZ_CHECK(terminated(line.command_text));
  FUZZ_CHECK(line.program_type == ProgramType::com || line.program_type == ProgramType::exe ||
             line.program_type == ProgramType::bat);
  check_command_reaches_kivo(line);
}

void check_time(std::string_view text) {
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  type_field(text, field::start_time);
  if (check_time_field() != 1 || is_continue_line(line)) {
    return;
  }
  FUZZ_CHECK(terminated(line.start_time));
  const TimeOfDay stored = read_time_text(line.start_time);
  FUZZ_CHECK(stored.hour >= 0 && stored.hour <= 23 && stored.minute >= 0 && stored.minute <= 59);
  check_time_round_trip();
}

void check_date(std::string_view text) {
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  type_field(text, field::start_date);
  if (check_date_field() != 1 || is_continue_line(line)) {
    return;
  }
  FUZZ_CHECK(terminated(line.start_date));
  const StoredDate stored = read_date_text(line.start_date);
  FUZZ_CHECK(valid_day(stored.month, stored.day) == 0 && stored.yy >= 0 && stored.yy <= 99);
  check_date_round_trip();
}

void check_how_often(std::string_view text) {
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  type_field(text, field::how_often);
  if (check_how_often_field() != 1 || is_continue_line(line)) {
    return;
  }
  const std::string_view rule = field_text(line.how_often);
  const bool days = rule.size() == 2 && is_digit(rule[0]) && is_digit(rule[1]) &&
                    (rule[0] - '0') * 10 + (rule[1] - '0') >= 1 && (rule[0] - '0') * 10 + (rule[1] - '0') <= 31;
  FUZZ_CHECK(rule.empty() || rule[0] == 'D' || rule[0] == 'W' || days);
}

std::vector<std::string_view> fields_of(std::string_view text) {
  std::vector<std::string_view> fields;
  for (int i = 0; i < field::count; ++i) {
    const size_t end = std::min(text.find('\n'), text.size());
    fields.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = FuzzSession::get();
  session.reset_in_jobs();
  // Refusals are reported on a line of their own instead of waiting for ENTER.
  program.start_option = 1;
  screen.current_window = window::editor;
  clear_schedule_storage();
  // The second line, so that a continue line may be typed.
  schedule_table.line_count = 1;
  editor.current_line = 1;

  const std::vector<std::string_view> fields = fields_of(input_text(data, size));
  check_command(fields[0]);
  check_time(fields[1]);
  check_date(fields[2]);
  check_how_often(fields[3]);
  return 0;
}
