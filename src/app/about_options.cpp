#include "app/about_options.h"

#include <cstdio>
#include <cstring>

#include "velmak_version.h"

namespace {

constexpr const char* usage_text =
    "Usage: velmak [NAME]        the scheduler, with NAME.SKD as the current schedule\n"
    "       velmak -I [NAME]     run the installation first\n"
    "       velmak -S NAME       start schedule NAME at once, without a screen\n"
    "       velmak --help | --version\n"
    "The resident program KIVO must be loaded first (kivo). Three or more arguments\n"
    "are continuation mode, which KIVO starts.\n"
    "Exit status: 0 when done; 1 when KIVO is not resident, when -S hands nothing\n"
    "over or when continuation mode reports an error.\n";

}  // namespace

std::optional<int> answer_about_option(int argument_count, char** arguments) {
  if (argument_count != 2) {
    return std::nullopt;
  }
  if (std::strcmp(arguments[1], "--help") == 0) {
    std::fputs(usage_text, stdout);
  } else if (std::strcmp(arguments[1], "--version") == 0) {
    std::printf("velmak %s\n", velmak_version);
  } else {
    return std::nullopt;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
