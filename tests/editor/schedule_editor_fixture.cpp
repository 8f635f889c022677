#include "schedule_editor_fixture.h"

#include <cstring>

#include "editor/edit_schedule.h"
#include "editor/field_table.h"
#include "files/open_schedule_file.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "schedule/schedule_table.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

bool MeddlingHost::poll_key(int timeout_ms, DosKey& key) {
  if (meddle && keys_left() == when_keys_left) {
    const std::function<void()> action = std::move(meddle);
    meddle = nullptr;
    action();
  }
  return WatchingHost::poll_key(timeout_ms, key);
}

void ScheduleEditorTest::SetUp() {
  EditorTest::SetUp();
  meddler.bell_count = 0;
  meddler.seen.clear();
  meddler.meddle = nullptr;
  set_host(&meddler);
  drive_map_set(2, drive.root().string());
  screen.drive_count = select_drive(2);
  change_directory("\\");
  drive.write_file("HELLO.COM", "hello");
  screen.current_window = window::main_menu;
  set_current_file("week");
}

void ScheduleEditorTest::write_week_from_table() {
  std::string bytes(schedule_record_size, '\0');
  std::memcpy(bytes.data(), "WEEK    .SKD\0\x1a", 14);
  for (int line = 0; line < schedule_table.line_count; ++line) {
    bytes.append(reinterpret_cast<const char*>(&schedule_table.lines[line]), schedule_record_size);
  }
  drive.write_file("WEEK.SKD", bytes);
  schedule_table = ScheduleTable{};
}

void ScheduleEditorTest::write_daily_week(int count) {
  for (int line = 0; line < count; ++line) {
    put_daily_line(line, " 9:05A");
  }
  write_week_from_table();
}

std::vector<ScheduleRecord> ScheduleEditorTest::week_lines() const {
  const std::string bytes = week_bytes();
  std::vector<ScheduleRecord> lines;
  for (size_t offset = schedule_record_size; offset + schedule_record_size <= bytes.size();
       offset += schedule_record_size) {
    ScheduleRecord line;
    std::memcpy(&line, bytes.data() + offset, schedule_record_size);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> ScheduleEditorTest::errors() const {
  std::vector<std::string> shown;
  for (const std::string& line : meddler.texts_seen()) {
    if (!line.ends_with("Y/N?")) {
      shown.push_back(line);
    }
  }
  return shown;
}

int ScheduleEditorTest::run_editor() {
  try {
    return edit_schedule(open_schedule_file);
  } catch (const KeysExhausted&) {
    return -1;
  }
}

void ScheduleEditorTest::push(const std::vector<Key>& keys) {
  for (const Key& k : keys) {
    if (k.extended) {
      meddler.push_extended(k.code);
    } else {
      meddler.push_key(k.code);
    }
  }
}

void put_daily_line(int line, const std::string& time, const std::string& date) {
  put_line(line, "C:\\HELLO", time, date, "D", ProgramType::com);
}

std::pair<int, int> highlighted_field() {
  std::pair<int, int> found{-1, -1};
  for (int line = 0; line < max_schedule_lines; ++line) {
    for (int f = 0; f < field::count; ++f) {
      const ScreenPos pos = field_pos(f, line);
      if (screen_attributes_are(pos_row(pos), pos_column(pos), field_table[f].width + 1, 0x70)) {
        found = found.first == -1 ? std::pair{line, f} : std::pair{-2, -2};
      }
    }
  }
  return found;
}

std::string edit_state_shown() {
  std::string text = screen_text(19, 7, 17);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
