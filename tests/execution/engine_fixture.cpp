#include "execution/engine_fixture.h"

#include <cstdlib>
#include <cstring>

#include "common/types.h"
#include "execution/continue_schedule.h"
#include "execution/exec_request.h"
#include "execution/prepare_next_run.h"
#include "execution/resident.h"
#include "execution/start_schedule.h"
#include "platform/dos/drive_map.h"
#include "platform/host/install_record.h"
#include "schedule/schedule_table.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/screen_state.h"

namespace {

constexpr int request_offset_in_block = 3;

template <size_t N>
void put_text(char (&field)[N], const std::string& text) {
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

std::string c_text(const std::string& bytes, size_t offset, size_t size) {
  const std::string field = bytes.substr(offset, size);
  return field.substr(0, field.find('\0'));
}

// CR right after the text and nothing but zeros behind it.
bool ends_with_cr(const std::string& field, size_t length) {
  return length < field.size() && field[length] == '\r' &&
         field.find_first_not_of('\0', length + 1) == std::string::npos;
}

}  // namespace

ScheduleRecord make_line(const LineParts& parts) {
  ScheduleRecord line;
  line.program_type = parts.type;
  put_text(line.command_text, parts.command);
  put_text(line.start_time, parts.time);
  put_text(line.start_date, parts.date);
  put_text(line.how_often, parts.how_often);
  return line;
}

std::string header_record(const std::string& padded_name) {
  std::string header(150, '\0');
  header.replace(0, padded_name.size(), padded_name);
  header[13] = '\x1a';
  return header;
}

std::string record_bytes(const ScheduleRecord& line) {
  return std::string(reinterpret_cast<const char*>(&line), sizeof line);
}

void EngineTest::SetUp() {
  HostTest::SetUp();
  trim_messages();
  drive_map_set(2, drive.root().string());
  drive_map_set_current_drive(2);
  drive.write_file("VELMAK/VELMAK.LOG", header_record("VELMAK  .LOG").replace(145, 1, "&"));
  drive.write_file("JOBS/.keep", "");
  InstallArea area{};
  std::strcpy(area.directory, "C:\\VELMAK");
  area.mark[0] = 1;
  set_installed_area(area);
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  if (const char* comspec = std::getenv("COMSPEC")) {
    had_comspec = true;
    saved_comspec = comspec;
  }
  setenv("COMSPEC", "C:\\DOS\\COMMAND.COM", 1);
  cycle = CycleState{};
  clear_schedule_storage();
  ASSERT_NE(find_resident(), 0);
}

void EngineTest::TearDown() {
  if (had_comspec) {
    setenv("COMSPEC", saved_comspec.c_str(), 1);
  } else {
    unsetenv("COMSPEC");
  }
  HostTest::TearDown();
}

void EngineTest::set_clock(int year, int month, int day, int hour, int minute, int second) {
  fake.set_clock(HostDateTime{year, month, day, hour, minute, second, 0});
  get_key(get_key_refresh_only);
}

void EngineTest::write_schedule(const std::string& base, const std::vector<LineParts>& lines) {
  std::string padded = base + std::string(8 - base.size(), ' ') + ".SKD";
  std::string bytes = header_record(padded);
  for (const LineParts& parts : lines) {
    bytes += record_bytes(make_line(parts));
  }
  drive.write_file("JOBS/" + base + ".SKD", bytes);
}

std::vector<ScheduleRecord> EngineTest::schedule_lines(const std::string& base) const {
  const std::string bytes = drive.read_file("JOBS/" + base + ".SKD");
  std::vector<ScheduleRecord> lines;
  for (size_t offset = 150; offset + 150 <= bytes.size(); offset += 150) {
    ScheduleRecord line;
    std::memcpy(static_cast<void*>(&line), bytes.data() + offset, sizeof line);
    lines.push_back(line);
  }
  return lines;
}

void EngineTest::enter_jobs(const std::string& base) {
  std::strcpy(screen.current_path, "C:\\JOBS");
  drive_map_set_current_drive(2);
  drive_map_change_directory("C:\\JOBS");
  set_current_file(base.c_str());
}

int EngineTest::continue_with(const std::string& base, uint8_t line_byte) {
  leave_as_ran(base, line_byte);
  return continue_as_started(base, line_byte);
}

void EngineTest::leave_as_ran(const std::string& base, uint8_t line_byte) const {
  // As the hand-over of the line left things: its request in the block, no
  // longer pending since the resident program started the job, and its
  // Waiting entry last in the log.
  const std::vector<ScheduleRecord> lines = schedule_lines(base);
  ExecRequest ran;
  if (line_byte >= 1 && line_byte <= lines.size()) {
    const ScheduleRecord& line = lines[line_byte - 1];
    build_command(ran, line, batch_interpreter());
    build_relaunch_text(ran, "C:\\JOBS", (base + std::string(8 - base.size(), ' ') + ".SKD").c_str(), line_byte);
    const std::vector<std::string> entries = log_entries();
    if (entries.empty() || entries.back()[147] != 'W') {
      drive.write_file("VELMAK/VELMAK.LOG", log() + record_bytes(line).substr(0, 147) + "W" + std::string(2, '\0'));
    }
  }
  resident.write(request_offset_in_block, std::string(reinterpret_cast<const char*>(&ran), sizeof ran));
}

int EngineTest::continue_as_started(const std::string& base, uint8_t line_byte) {
  std::string texts[] = {"VELMAK.EXE", "VKCM", "C:\\JOBS", base, std::string(1, static_cast<char>(line_byte))};
  char* arguments[] = {texts[0].data(), texts[1].data(), texts[2].data(), texts[3].data(), texts[4].data(), nullptr};
  return continue_schedule(5, arguments);
}

int EngineTest::start_with_option(const std::string& base) {
  program.start_option = 1;
  enter_jobs(base);
  return start_schedule();
}

std::string EngineTest::request_bytes() const { return resident.read(request_offset_in_block, 390); }

RequestFields EngineTest::request() const {
  const std::string bytes = request_bytes();
  RequestFields fields;
  const auto relaunch_length = static_cast<uint8_t>(bytes[0]);
  const auto tail_length = static_cast<uint8_t>(bytes[128]);
  fields.relaunch_text = bytes.substr(1, relaunch_length);
  fields.command_tail = bytes.substr(129, tail_length);
  fields.program_dir = c_text(bytes, 256, 64);
  fields.program_path = c_text(bytes, 320, 64);
  fields.pending = static_cast<uint8_t>(bytes[384]);
  for (int i = 3; i >= 0; --i) {
    fields.delay_ticks = (fields.delay_ticks << 8) | static_cast<uint8_t>(bytes[385 + i]);
  }
  fields.terminated = ends_with_cr(bytes.substr(1, 127), relaunch_length) &&
                      ends_with_cr(bytes.substr(129, 127), tail_length) && bytes[389] == '\0';
  return fields;
}

std::string EngineTest::log() const { return drive.read_file("VELMAK/VELMAK.LOG"); }

std::vector<std::string> EngineTest::log_entries() const {
  const std::string bytes = log();
  std::vector<std::string> entries;
  for (size_t offset = 150; offset < bytes.size(); offset += 150) {
    entries.push_back(bytes.substr(offset, 150));
  }
  return entries;
}
