#include "execution/exec_request.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/types.h"
#include "screen/messages.h"

namespace {

// Copies text and a zero into a field of size bytes; false when it does not fit.
template <size_t N>
bool put_path(char (&field)[N], std::string_view text) {
  if (text.empty() || text.size() >= N) {
    return false;
  }
  std::memcpy(field, text.data(), text.size());
  return true;
}

// The drive and directory of the program; a program in a root directory keeps its backslash.
std::string program_directory(std::string_view program_word, size_t last_backslash) {
  std::string directory(program_word.substr(0, last_backslash));
  if (directory.size() == 2 && directory[1] == ':') {
    directory += '\\';
  }
  return directory;
}

}  // namespace

RequestProblem build_command(ExecRequest& request, const ScheduleRecord& line, const char* interpreter) {
  const std::string_view command = field_text(line.command_text);
  const std::string_view program_word = command.substr(0, command.find(' '));
  const size_t last_backslash = program_word.rfind('\\');
  if (last_backslash == std::string_view::npos) {
    return RequestProblem::program_unusable;
  }
  std::string tail;
  std::string program;
  switch (line.program_type) {
    case ProgramType::com:
    case ProgramType::exe:
      tail = command.substr(program_word.size());
      program = std::string(program_word.substr(last_backslash + 1)) +
                (line.program_type == ProgramType::com ? ".COM" : ".EXE");
      break;
    case ProgramType::bat:
      // No blank between /C and the batch file's name.
      tail = " /C" + std::string(command.substr(last_backslash + 1));
      program = interpreter;
      break;
    default:
      return RequestProblem::program_unusable;
  }
  if (tail.size() >= command_tail_size) {
    return RequestProblem::command_tail_too_long;
  }
  if (!put_path(request.program_path, program) ||
      !put_path(request.program_dir, program_directory(program_word, last_backslash))) {
    return RequestProblem::program_unusable;
  }
  std::memcpy(request.command_tail, tail.data(), tail.size());
  request.command_tail[tail.size()] = carriage_return;
  request.tail_length = static_cast<uint8_t>(tail.size());
  return RequestProblem::none;
}

RequestProblem build_relaunch_text(ExecRequest& request, const char* directory, const char* padded_name,
                                   uint8_t line_byte) {
  const std::string_view name(padded_name);
  const std::string_view base_name = name.substr(0, name.find_first_of(" ."));
  std::string text = " ";
  text += message_text(msg::marker);
  text += ' ';
  text += directory;
  text += ' ';
  text += base_name;
  text += ' ';
  text += static_cast<char>(line_byte);
  if (text.size() >= relaunch_text_size) {
    return RequestProblem::relaunch_text_too_long;
  }
  std::memcpy(request.relaunch_text, text.data(), text.size());
  request.relaunch_text[text.size()] = carriage_return;
  request.relaunch_length = static_cast<uint8_t>(text.size());
  return RequestProblem::none;
}

void set_delay_ticks(ExecRequest& request, uint32_t ticks) {
  for (int i = 0; i < 4; ++i) {
    request.delay_ticks[i] = static_cast<uint8_t>(ticks >> (8 * i));
  }
}

uint32_t delay_ticks_of(const ExecRequest& request) {
  uint32_t ticks = 0;
  for (int i = 3; i >= 0; --i) {
    ticks = (ticks << 8) | request.delay_ticks[i];
  }
  return ticks;
}

const char* request_problem_text(RequestProblem problem) {
  switch (problem) {
    case RequestProblem::command_tail_too_long:
      return "COMMAND TAIL LONGER THAN 126 CHARACTERS ";
    case RequestProblem::program_unusable:
      return "PROGRAM NAME OR DIRECTORY CANNOT BE USED ";
    case RequestProblem::relaunch_text_too_long:
      return "SCHEDULE DIRECTORY NAME TOO LONG ";
    case RequestProblem::none:
      break;
  }
  return "";
}

const char* batch_interpreter() {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && comspec[0] != '\0') {
    return comspec;
  }
  static char interpreter[scheduler_dir_size + sizeof "\\COMMAND.COM"] = {};
  const size_t length = std::strlen(program.scheduler_dir);
  const bool has_backslash = length > 0 && program.scheduler_dir[length - 1] == '\\';
  std::snprintf(interpreter, sizeof interpreter, "%s%sCOMMAND.COM", program.scheduler_dir, has_backslash ? "" : "\\");
  return interpreter;
}
