// The reader of schedule texts and the text path to a .SKD file. Whatever it
// accepts is at most ten lines, saved as a sound schedule, and shown as a text
// that is written back to the same bytes and shown again as the same text.
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_save.h"
#include "schedule/schedule_table.h"
#include "screen/keyboard.h"
#include "screen/screen_state.h"
#include "skdtext/headless.h"
#include "skdtext/schedule_load.h"
#include "skdtext/schedule_text.h"
#include "skdtext/text_to_table.h"
#include "support/fuzz_session.h"

namespace {

// The text path of skdtext --write; false when the text is refused.
bool write_text(const std::string& text) {
  const TextReading reading = read_schedule_text(text);
  FUZZ_CHECK(reading.lines.size() <= static_cast<size_t>(max_schedule_lines));
  if (reading.bad_line != 0) {
    return false;
  }
  std::vector<LineMessage> warnings;
  if (table_from_text(reading.lines, warnings)) {
    return false;
  }
  FUZZ_CHECK(table_line_count() == static_cast<int16_t>(reading.lines.size()));
  schedule_table.lines_deleted = 1;
  FUZZ_CHECK(save_edited_schedule(RunMarks::all_due));
  return true;
}

std::string shown_text() {
  FUZZ_CHECK(load_sound_schedule().empty());
  std::string text;
  for (int16_t i = 0; i < table_line_count(); ++i) {
    text += schedule_text_line(schedule_table.lines[i]) + "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = FuzzSession::get();
  session.reset_in_jobs();
  set_current_file("WEEK");
  get_key(get_key_refresh_only);
  collect_errors();

  if (!write_text(std::string(input_text(data, size)))) {
    return 0;
  }
  const std::string bytes = session.read_file("JOBS/WEEK.SKD");
  const std::string text = shown_text();
  FUZZ_CHECK(write_text(text));
  FUZZ_CHECK(session.read_file("JOBS/WEEK.SKD") == bytes);
  FUZZ_CHECK(shown_text() == text);
  take_reported_errors();
  return 0;
}
