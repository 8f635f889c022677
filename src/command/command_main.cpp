// command: stands in for COMMAND.COM when KIVO runs a scheduled batch file.
// The batch file is a shell script run by /bin/sh.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command/batch_command.h"
#include "velmak_version.h"

namespace {

constexpr const char* usage_text =
    "Usage: command /CNAME [ARGUMENTS...]   (or /C NAME [ARGUMENTS...])\n"
    "       command /? | --help | --version\n"
    "Runs NAME.BAT of the current directory (any case) with /bin/sh and the\n"
    "arguments as $1...; the status is that of the batch file, 1 when it is missing.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "/?" || arguments[0] == "--help")) {
    std::fputs(usage_text, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    std::printf("COMMAND.COM %s\n", velmak_version);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  const std::optional<BatchCall> call = parse_batch_call(arguments);
  if (!call) {
    std::fputs(usage_text, stderr);
    return 1;
  }
  const std::optional<std::string> file = find_batch_file(".", call->name);
  if (!file) {
    std::fprintf(stderr, "command: batch file %s.BAT not found in the current directory\n", call->name.c_str());
    return 1;
  }
  const std::string script = "./" + *file;
  std::vector<char*> shell_arguments{const_cast<char*>("sh"), const_cast<char*>(script.c_str())};
  for (const std::string& argument : call->arguments) {
    shell_arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  shell_arguments.push_back(nullptr);
  execv("/bin/sh", shell_arguments.data());
  std::fprintf(stderr, "command: cannot run /bin/sh: %s\n", std::strerror(errno));
  return 1;
}
