#include "log_viewer_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "common/types.h"
#include "platform/dos/drive_map.h"
#include "runlog/log_record.h"
#include "runlog/log_window.h"
#include "runlog/view_run_log.h"
#include "schedule/schedule_record.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "support/numbered_help.h"

namespace {

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string log_header() {
  const LogHeader header;
  return {reinterpret_cast<const char*>(&header), sizeof header};
}

std::string log_entry(int32_t k, char status) {
  ScheduleRecord line;
  line.program_type = static_cast<ProgramType>(1 + k % 3);
  std::snprintf(line.command_text, sizeof line.command_text, "C:\\JOBS\\PROG%d", k);
  std::memcpy(line.start_time, " 9:05A", 6);
  std::memcpy(line.start_date, "01-02-27", 8);
  std::string entry(reinterpret_cast<const char*>(&line), 147);
  entry += status;
  entry += std::string(2, '\0');
  return entry;
}

ShownList shown_list() {
  ShownList shown;
  for (int row = 0; row < 10; ++row) {
    const std::string command = screen_text(8 + row, 6, 30);
    const size_t number = command.find("PROG");
    if (number == std::string::npos) {
      break;
    }
    shown.entries.push_back(std::stoi(command.substr(number + 4)));
  }
  for (int row = 0; row < 10; ++row) {
    if (screen_attributes_are(8 + row, 6, 72, 0x70)) {
      shown.highlighted_row = shown.highlighted_row == -1 ? row : -2;
    }
  }
  shown.total = trimmed(screen_text(19, 21, 5));
  shown.current = trimmed(screen_text(19, 40, 10));
  return shown;
}

std::vector<int32_t> entry_range(int32_t first, int32_t last) {
  std::vector<int32_t> entries;
  for (int32_t k = first; k <= last; ++k) {
    entries.push_back(k);
  }
  return entries;
}

void LogViewerTest::SetUp() {
  HostTest::SetUp();
  trim_messages();
  drive_map_set(2, drive.root().string());
  drive.write_file("JOBS/.keep", "");
  install_numbered_help(drive, "VELMAK");
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  std::strcpy(screen.current_path, "C:\\JOBS");
  drive_map_set_current_drive(2);
  drive_map_change_directory("C:\\JOBS");
  screen.current_window = window::main_menu;
  screen.last_clock_minute = 255;
}

void LogViewerTest::TearDown() {
  close_log_window();  // a viewer left waiting for a key still holds the log
  HostTest::TearDown();
}

void LogViewerTest::write_log(int32_t count) const {
  std::string bytes = log_header();
  for (int32_t k = 1; k <= count; ++k) {
    bytes += log_entry(k, k == count ? 'W' : 'F');
  }
  drive.write_file("VELMAK/VELMAK.LOG", bytes);
}

void LogViewerTest::write_sparse_log(int32_t count, int32_t kept) const {
  write_log(kept);
  const std::filesystem::path path = drive.root() / "VELMAK" / "VELMAK.LOG";
  std::filesystem::resize_file(path, static_cast<uintmax_t>(count + 1) * 150);
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(count - kept + 1) * 150);
  for (int32_t k = count - kept + 1; k <= count; ++k) {
    file << log_entry(k);
  }
}

int LogViewerTest::run_viewer(const std::vector<int>& scan_codes, bool escape_at_end) {
  for (const int code : scan_codes) {
    fake.push_extended(static_cast<uint8_t>(code));
  }
  if (escape_at_end) {
    fake.push_key(key::escape);
  }
  try {
    return view_run_log();
  } catch (const KeysExhausted&) {
    return -1;
  }
}

std::string LogViewerTest::where() {
  const int drive = drive_map_current_drive();
  return std::string(1, static_cast<char>('A' + drive)) + ":\\" + drive_map_directory(drive);
}

std::vector<int> repeated(int scan_code, int count) { return std::vector<int>(static_cast<size_t>(count), scan_code); }

std::vector<int> operator+(std::vector<int> first, const std::vector<int>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}
