// COMMAND LINE: the typed program word made into a full path, and the program found.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/command_request_rule.h"
#include "editor/draw_field.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "editor/field_table.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_state.h"

namespace {

constexpr int command_cells = 30;
constexpr int program_name_length = 8;
constexpr int directory_buffer_size = 64;

// The typed command split and expanded: drive, directory and name of the
// program, then the arguments exactly as typed.
struct ExpandedCommand {
  std::string program;  // drive, ':', directory ending in '\', name
  std::string arguments;
  bool bad_drive = false;

  std::string text() const { return program + arguments; }
};

std::string upper_case(std::string text) {
  for (char& c : text) {
    c = to_upper(c);
  }
  return text;
}

// The directory filled in when the program word names none: the current path's
// for the current drive, DOS's current directory for a typed drive.
std::string current_directory_of(const std::string& typed_drive, bool& bad_drive) {
  if (typed_drive.empty()) {
    const char* backslash = std::strchr(screen.current_path, '\\');
    return upper_case(backslash == nullptr ? "\\" : backslash);
  }
  char directory[directory_buffer_size] = {};
  // A drive DOS does not know has no directory: it does not exist either.
  if (get_current_directory(directory, static_cast<int16_t>(typed_drive[0] - 'A')) != 0) {
    bad_drive = true;
  }
  return "\\" + upper_case(directory);
}

ExpandedCommand expand_command(const std::string& typed) {
  ExpandedCommand expanded;
  const size_t word_start = typed.find_first_not_of(' ');
  const std::string word =
      word_start == std::string::npos ? "" : typed.substr(word_start, typed.find(' ', word_start) - word_start);
  const size_t word_end = word_start == std::string::npos ? typed.size() : word_start + word.size();

  std::string typed_drive;
  std::string rest = word;
  if (word.size() >= 2 && word[1] == ':') {
    typed_drive = word.substr(0, 1);
    rest = word.substr(2);
    const char letter = typed_drive[0];
    expanded.bad_drive = letter < 'A' || letter > 'Z' || letter - 'A' + 1 > screen.drive_count;
    expanded.program = typed_drive;
  } else {
    expanded.program = std::string(1, static_cast<char>('A' + screen.current_drive));
  }
  expanded.program += ':';

  const size_t last_backslash = rest.rfind('\\');
  std::string name_part = rest;
  if (last_backslash != std::string::npos) {
    expanded.program += rest.substr(0, last_backslash + 1);
    name_part = rest.substr(last_backslash + 1);
  } else if (!expanded.bad_drive) {
    expanded.program += current_directory_of(typed_drive, expanded.bad_drive);
  }
  if (expanded.program.back() != '\\') {
    expanded.program += '\\';
  }
  // A typed extension and characters past the eighth are dropped.
  expanded.program += name_part.substr(0, std::min(name_part.find('.'), static_cast<size_t>(program_name_length)));
  expanded.arguments = typed.substr(word_end);
  return expanded;
}

void show_in_field(const char* text) {
  put_text_cells(text, field_pos(field::command, editor.current_line), command_cells, attr::reverse, 1);
}

}  // namespace

int16_t find_program(const char* path) {
  static constexpr const char* extensions[] = {".COM", ".EXE", ".BAT"};
  for (int16_t type = 1; type <= 3; ++type) {
    const std::string file_name = std::string(path) + extensions[type - 1];
    if (std::FILE* file = dos_fopen(file_name.c_str(), "rb")) {
      std::fclose(file);
      return type;
    }
  }
  return -1;
}

int16_t check_command_field() {
  const ExpandedCommand expanded = expand_command(line_editor.edit_buffer);
  const std::string text = expanded.text();
  // Cutting would store another program or other arguments than those typed.
  if (text.size() > static_cast<size_t>(edit_text_max_length)) {
    return msg::command_too_long;
  }
  const int16_t type = expanded.bad_drive ? int16_t{-1} : find_program(expanded.program.c_str());
  if (type < 0) {
    std::memcpy(line_editor.edit_buffer, text.c_str(), text.size() + 1);
    show_in_field(line_editor.edit_buffer);
    show_error(expanded.bad_drive ? msg::drive_does_not_exist : msg::program_not_found);
    return 2;
  }
  // A line the request cannot hold would only fail later, when its turn comes
  // in a cycle; it is refused while it can still be corrected.
  ScheduleRecord trial;
  trial.program_type = static_cast<ProgramType>(type);
  std::memcpy(trial.command_text, text.c_str(), text.size() + 1);
  if (const char* problem = command_request_problem(trial)) {
    std::memcpy(line_editor.edit_buffer, text.c_str(), text.size() + 1);
    show_in_field(line_editor.edit_buffer);
    show_error_text(problem);
    return 2;
  }
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  line.program_type = static_cast<ProgramType>(type);
  show_command_type(type);
  std::memcpy(line.command_text, text.c_str(), text.size() + 1);
  show_in_field(line.command_text);
  if (editor.current_line == schedule_table.line_count && schedule_table.line_count < max_schedule_lines) {
    ++schedule_table.line_count;
  }
  editor.changes_made = 1;
  return 1;
}
