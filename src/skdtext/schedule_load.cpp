#include "skdtext/schedule_load.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/dos/dos_file.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"
#include "platform/host/cp437.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_header.h"
#include "schedule/schedule_table.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "skdtext/line_damage.h"
#include "skdtext/message_line.h"

std::vector<std::string> load_sound_schedule() {
  std::FILE* file = dos_fopen(screen.current_file_name, "rb");
  if (file == nullptr) {
    return {message_line(msg::error_in_opening_file)};
  }
  const bool named = schedule_header_matches(file, screen.current_file_name);
  std::fclose(file);
  if (!named) {
    return {message_line(msg::not_in_correct_format)};
  }
  std::vector<std::string> problems;
  std::error_code error;
  const std::optional<std::string> host_file = resolve_existing(screen.current_file_name);
  const uintmax_t size = host_file ? std::filesystem::file_size(*host_file, error) : 0;
  if (!error && size % schedule_record_size != 0) {
    problems.push_back("its last record is cut short (" + std::to_string(size) + " bytes)");
  }
  const int32_t lines = schedule_file_records(screen.current_file_name) - 1;
  if (lines > max_schedule_lines) {
    problems.push_back("it holds " + std::to_string(lines) + " lines, more than ten");
  }
  load_schedule(screen.current_file_name);
  for (int16_t i = 0; i < table_line_count(); ++i) {
    if (const std::optional<std::string> damage = line_damage(schedule_table.lines[i], i == 0)) {
      problems.push_back("line " + std::to_string(i + 1) + ": " + *damage);
    }
  }
  return problems;
}

bool load_or_report(std::FILE* err) {
  const std::vector<std::string> problems = load_sound_schedule();
  for (const std::string& problem : problems) {
    std::fprintf(err, "skdtext: %s: %s\n", trim_padded_name(screen.current_file_name).c_str(),
                 utf8_from_cp437(problem).c_str());
  }
  return problems.empty();
}
