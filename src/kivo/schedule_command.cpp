#include "kivo/schedule_command.h"

#include <cstdio>
#include <cstring>

#include "kivo/rules/job_paths.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_table.h"

ScheduleCommand read_schedule_command(const std::string& directory, const std::string& base, int line) {
  const std::string file = dos_join(directory, base + ".SKD");
  // The padded form the reader opens: at most eight characters, blanks, ".SKD".
  char padded_name[13] = {};
  if (base.empty() || base.size() > 8 || base.find_first_of(".\\:") != std::string::npos) {
    return {std::nullopt, "the schedule name " + base + " is no DOS name"};
  }
  std::snprintf(padded_name, sizeof padded_name, "%-8s.SKD", base.c_str());
  if (!enter_directory(directory.c_str())) {
    return {std::nullopt, "directory " + directory + " not found"};
  }
  std::FILE* opened = dos_fopen(padded_name, "rb");
  if (opened == nullptr) {
    return {std::nullopt, file + " not found"};
  }
  std::fclose(opened);
  load_schedule(padded_name);
  if (line < 1 || line > table_line_count()) {
    return {std::nullopt, file + " has no line " + std::to_string(line)};
  }
  return {std::string{field_text(schedule_table.lines[line - 1].command_text)}, ""};
}
