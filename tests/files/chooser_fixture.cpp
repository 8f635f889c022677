#include "chooser_fixture.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "files/file_list.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "schedule/schedule_table.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

constexpr int help_pages = 50;

// Every page a line of its own number, each the last of its topic.
std::string numbered_help_file() {
  std::string pages;
  std::string index(2 * help_pages, '\0');
  for (int page = 0; page < help_pages; ++page) {
    const int offset = 2 * help_pages + static_cast<int>(pages.size());
    index[2 * page] = static_cast<char>(offset & 0xFF);
    index[2 * page + 1] = static_cast<char>(offset >> 8);
    char text[32] = {};
    std::snprintf(text, sizeof text, "\r\nPAGE %02d~\xFF", page);
    pages += text;
  }
  return index + pages;
}

}  // namespace

void ChooserTest::SetUp() {
  HostTest::SetUp();
  drive_map_set(2, drive.root().string());
  std::filesystem::create_directories(drive.root() / "JOBS");
  const std::string help_text = numbered_help_file();
  drive.write_file("VELMAK/VELMAK.HLP", help_text);
  help = HelpState{};
  std::memcpy(help.help_index, help_text.data(), help_index_size);
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  std::strcpy(screen.current_path, "C:\\JOBS");
  screen.current_drive = 2;
  enter_jobs();
  trim_messages();
  set_current_file(nullptr);
  schedule_table = ScheduleTable{};
  screen.current_window = window::main_menu;
  screen.last_clock_minute = 255;
  screen.cursor_wanted = 0;
  chooser = ChooserState{};
}

void ChooserTest::enter_jobs() {
  screen.drive_count = select_drive(2);
  change_directory("C:\\JOBS");
}

void ChooserTest::write_schedule(const std::string& base, int line_count, const std::string& header_base) const {
  std::string bytes = schedule_header(header_base.empty() ? base : header_base);
  for (int n = 0; n < line_count; ++n) {
    bytes += schedule_line(n);
  }
  drive.write_file("JOBS/" + base + ".SKD", bytes);
}

std::string padded(const std::string& base) { return base + std::string(8 - base.size(), ' ') + ".SKD"; }

std::string schedule_header(const std::string& base) {
  std::string header = padded(base);
  header += '\0';
  header += '\x1a';
  header.resize(schedule_record_size, '\0');
  return header;
}

std::string schedule_line(int n) {
  ScheduleRecord line;
  line.program_type = ProgramType::com;
  std::snprintf(line.command_text, sizeof line.command_text, "C:\\JOBS\\PROG%d", n);
  std::memcpy(line.start_time, " 9:05A", 6);
  std::memcpy(line.start_date, "01-02-27", 8);
  line.how_often[0] = 'D';
  return {reinterpret_cast<const char*>(&line), sizeof line};
}

int highlighted_name(int count) {
  int found = -1;
  for (int i = 0; i < count; ++i) {
    const int row = 8 + i / files_per_row;
    const int column = 7 + 10 * (i % files_per_row);
    if (screen_attributes_are(row, column, file_name_characters, 0x70)) {
      found = found == -1 ? i : -2;
    }
  }
  return found;
}

std::string row_text(int row, int column, int count) {
  std::string text = screen_text(row, column, count);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string shown_help_page() { return row_text(5, 36, 36); }
