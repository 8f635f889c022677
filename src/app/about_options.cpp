#include "app/about_options.h"

#include "platform/host/shell_interface.h"

namespace {

constexpr const char* usage_text =
    "Usage: velmak [NAME]        the scheduler, with NAME.SKD as the current schedule\n"
    "       velmak -I [NAME]     run the installation first\n"
    "       velmak -S NAME       start schedule NAME at once, without a screen\n"
    "       velmak -h | --help | -V | --version\n"
    "The resident program KIVO must be loaded first (kivo). Three or more arguments\n"
    "are continuation mode, which KIVO starts.\n"
    "Exit status: 0 when done; 1 when KIVO is not resident, when -S hands nothing\n"
    "over or when continuation mode reports an error; 2 when -S names no schedule;\n"
    "128 and the signal's number when a signal ended the full screen.\n";

}  // namespace

std::optional<int> answer_about_option(int argument_count, char** arguments) {
  return answer_help_or_version(argument_count, arguments, usage_text);
}

int start_option_usage() { return usage_error("", usage_text); }
