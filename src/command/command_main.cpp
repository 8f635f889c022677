// command: stands in for COMMAND.COM when KIVO runs a scheduled batch file.
// The batch file is a shell script run by /bin/sh.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command/batch_command.h"
#include "platform/host/shell_interface.h"

namespace {

constexpr const char* usage_text =
    "Usage: command /CNAME [ARGUMENTS...]   (or /C NAME [ARGUMENTS...])\n"
    "       command /? | -h | --help | -V | --version\n"
    "Runs NAME.BAT of the current directory (any case) with /bin/sh and the\n"
    "arguments as $1...; the status is that of the batch file, 1 when it is\n"
    "missing, 2 for wrong use.\n";

}  // namespace

int main(int argc, char** argv) {
  set_program_name("command");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // DOS asks a command for its help with "/?".
  char help_word[] = "--help";
  if (arguments.size() == 1 && arguments[0] == "/?") {
    argv[1] = help_word;
  }
  if (const std::optional<int> answered = answer_help_or_version(argc, argv, usage_text, "COMMAND.COM")) {
    return *answered;
  }
  const std::optional<BatchCall> call = parse_batch_call(arguments);
  if (!call) {
    return usage_error("", usage_text);
  }
  const std::optional<std::string> file = find_batch_file(".", call->name);
  if (!file) {
    tell_error("batch file " + call->name + ".BAT not found in the current directory");
    return 1;
  }
  const std::string script = "./" + *file;
  std::vector<char*> shell_arguments{const_cast<char*>("sh"), const_cast<char*>(script.c_str())};
  for (const std::string& argument : call->arguments) {
    shell_arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  shell_arguments.push_back(nullptr);
  execv("/bin/sh", shell_arguments.data());
  tell_error(std::string("cannot run /bin/sh: ") + std::strerror(errno));
  return 1;
}
