// A .SKD file of any bytes, opened as the editor and START UP open it: the
// check takes it or refuses it with one message, a loaded schedule never holds
// more than ten lines, and a loaded schedule saved and loaded again is the same.
#include <cstring>
#include <string>

#include "common/types.h"
#include "files/check_schedule_file.h"
#include "files/file_list.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_header.h"
#include "schedule/schedule_table.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "support/fuzz_session.h"

namespace {

constexpr char padded_name[] = "WEEK    .SKD";
constexpr char host_name[] = "JOBS/WEEK.SKD";

size_t expected_lines(size_t file_size) {
  const size_t records = (file_size + schedule_record_size - 1) / schedule_record_size;
  const size_t lines = records > 0 ? records - 1 : 0;
  return lines > max_schedule_lines ? max_schedule_lines : lines;
}

bool storage_zero_from(int16_t line_count) {
  const uint8_t* storage = schedule_storage();
  for (int at = line_count * schedule_record_size; at < schedule_storage_size; ++at) {
    if (storage[at] != 0) {
      return false;
    }
  }
  return true;
}

// The lines as the file holds them, a partial last one filled with zeros.
void check_lines_match(const std::string& file, int16_t line_count) {
  for (int16_t line = 0; line < line_count; ++line) {
    std::string record =
        file.substr(std::min(file.size(), size_t{schedule_record_size} * (line + 1)), schedule_record_size);
    record.resize(schedule_record_size, '\0');
    FUZZ_CHECK(std::memcmp(&schedule_table.lines[line], record.data(), schedule_record_size) == 0);
  }
}

int16_t open_as(WindowType caller) {
  FakeHost& host = FuzzSession::get().host();
  // One refusal waits for one ENTER.
  host.push_key(key::enter);
  host.idle_polls_allowed = 0;
  screen.current_window = caller;
  chooser.chooser_caller_window = caller;
  set_current_file("WEEK");
  int16_t checked = -1;
  try {
    checked = check_schedule_file(dos_fopen(screen.current_file_name, "rb"));
  } catch (const KeysExhausted&) {
    FUZZ_CHECK(!"a check waited for more than one ENTER");
  }
  FUZZ_CHECK(schedule_table.line_count >= 0 && schedule_table.line_count <= max_schedule_lines);
  return checked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = FuzzSession::get();
  session.reset();
  const std::string file(input_text(data, size));
  session.write_file(host_name, file);
  std::strcpy(screen.current_path, "C:\\JOBS");
  enter_directory(screen.current_path);
  // The header is the padded name and its NUL, bytes past the end reading as
  // zero; nothing else decides the format.
  std::string header = file.substr(0, header_name_size);
  header.resize(header_name_size, '\0');
  const bool own_header = std::memcmp(header.data(), padded_name, header_name_size) == 0;

  const int16_t for_start = open_as(window::start_up);
  FUZZ_CHECK(for_start == (own_header ? (file.size() <= schedule_record_size ? 2 : 1) : 0));

  const int16_t for_editor = open_as(window::editor);
  FUZZ_CHECK(for_editor == (own_header ? 1 : 0));
  if (for_editor != 1) {
    FUZZ_CHECK(screen.no_file != 0);
    return 0;
  }
  const int16_t line_count = schedule_table.line_count;
  FUZZ_CHECK(static_cast<size_t>(line_count) == expected_lines(file.size()));
  FUZZ_CHECK(storage_zero_from(line_count));
  check_lines_match(file, line_count);

  // Saved as continuation mode saves, run marks kept, and read back.
  const ScheduleTable loaded = schedule_table;
  set_present_line_order();
  FUZZ_CHECK(save_schedule(screen.current_file_name, RunMarks::kept));
  load_schedule(screen.current_file_name);
  FUZZ_CHECK(schedule_table.line_count == line_count);
  FUZZ_CHECK(std::memcmp(schedule_table.lines, loaded.lines, sizeof(ScheduleRecord) * line_count) == 0);
  std::FILE* saved = dos_fopen(screen.current_file_name, "rb");
  FUZZ_CHECK(saved != nullptr && schedule_header_matches(saved, screen.current_file_name));
  std::fclose(saved);
  return 0;
}
