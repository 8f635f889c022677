// VELMAK.LOG of any bytes: the start-up check, the viewer's window walked end
// to end, the viewer itself, an append and the update of the last entry.
// The highlighted entry is always the file's entry of that number; an append
// leaves whole 150-byte records with the new entry last; an update changes the
// one status byte.
#include <cstring>
#include <string>

#include "common/types.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "runlog/log_window.h"
#include "runlog/run_log.h"
#include "runlog/view_run_log.h"
#include "schedule/schedule_table.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "support/fuzz_session.h"

namespace {

constexpr char log_host_name[] = "VELMAK/VELMAK.LOG";

std::string record_of(const std::string& log, int32_t number) {
  std::string record = log.substr(std::min(log.size(), size_t{log_record_size} * number), log_record_size);
  record.resize(log_record_size, '\0');
  return record;
}

void check_window(const std::string& log) {
  const LogWindow& w = log_window;
  FUZZ_CHECK(w.list_row >= 0 && w.list_row < log_list_rows);
  FUZZ_CHECK(w.list_top >= 0 && w.list_slot == w.list_top + w.list_row && w.list_slot < log_window_slots);
  FUZZ_CHECK(w.log_current >= (w.log_total > 0 ? 1 : 0) && w.log_current <= w.log_total);
  if (w.log_current > 0) {
    FUZZ_CHECK(std::memcmp(&window_slot(w.list_slot), record_of(log, w.log_current).data(), log_record_size) == 0);
  }
}

void walk_window(const std::string& log) {
  const int32_t records = log_records();
  load_log_window(dos_fopen(log_file_name, "rb"), records);
  FUZZ_CHECK(log_window.log_total == (records > 0 ? records - 1 : 0));
  check_window(log);
  using Move = WindowMove (*)();
  const Move tour[] = {window_down, window_end, window_up, window_home, window_end};
  for (const Move move : tour) {
    // Far enough to cross both halves of the window and its ends.
    const int repeats = move == window_down || move == window_up ? 2 * log_window_slots + 3 : 1;
    for (int i = 0; i < repeats; ++i) {
      move();
      check_window(log);
    }
  }
  close_log_window();
}

void run_viewer() {
  FakeHost& host = FuzzSession::get().host();
  for (const int scan : {key::down, key::end, key::up, key::home}) {
    host.push_extended(static_cast<uint8_t>(scan));
  }
  host.push_key(key::escape);
  host.idle_polls_allowed = 0;
  try {
    FUZZ_CHECK(view_run_log() == 1);
  } catch (const KeysExhausted&) {
    FUZZ_CHECK(!"ESC did not leave the viewer");
  }
}

ScheduleRecord handed_over_line() {
  ScheduleRecord line;
  line.program_type = ProgramType::exe;
  std::strcpy(line.command_text, "C:\\UTIL\\BACKUP /A");
  std::strcpy(line.start_time, "10:00P");
  std::strcpy(line.start_date, "12-22-26");
  std::strcpy(line.how_often, "D");
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = FuzzSession::get();
  session.reset();
  session.write_file(log_host_name, input_text(data, size));
  session.make_directory("JOBS");
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  std::strcpy(screen.current_path, "C:\\JOBS");
  enter_directory(program.scheduler_dir);
  check_run_log();
  const std::string checked = session.read_file(log_host_name);
  // The start-up check leaves a log with its name and marker.
  FUZZ_CHECK(checked.size() > log_marker_offset);

  walk_window(checked);
  enter_directory(program.scheduler_dir);
  screen.current_window = window::main_menu;
  run_viewer();
  FUZZ_CHECK(session.read_file(log_host_name) == checked);

  // The update touches only offset 147 of the last (rounded-up) record.
  write_run_log(LogStatus::cancelled);
  const std::string updated = session.read_file(log_host_name);
  const size_t status_at = (checked.size() + log_record_size - 1) / log_record_size * log_record_size - 3;
  std::string expected = checked;
  // A partial last record counts whole: its status offset may lie past the end.
  expected.resize(std::max(expected.size(), status_at + 1), '\0');
  expected[status_at] = static_cast<char>(LogStatus::cancelled);
  FUZZ_CHECK(updated == expected);

  clear_schedule_storage();
  schedule_table.lines[0] = handed_over_line();
  // Whole records are kept, a partial last one dropped; a log without a whole
  // record gets its header anew.
  const size_t whole = updated.size() / log_record_size * log_record_size;
  const LogHeader header;
  std::string expected_log =
      whole > 0 ? updated.substr(0, whole) : std::string(reinterpret_cast<const char*>(&header), sizeof header);
  expected_log.append(reinterpret_cast<const char*>(&schedule_table.lines[0]), log_copied_bytes);
  expected_log += static_cast<char>(LogStatus::waiting);
  expected_log.append(2, '\0');
  FUZZ_CHECK(append_run_log(0));
  FUZZ_CHECK(session.read_file(log_host_name) == expected_log);

  write_run_log(LogStatus::finished);
  const std::string finished = session.read_file(log_host_name);
  FUZZ_CHECK(finished.size() == expected_log.size() && finished[finished.size() - 3] == 'F');
  return 0;
}
