#include <cstdio>
#include <optional>
#include <string>

#include "app/about_options.h"
#include "app/program_entry.h"
#include "platform/host/shell_interface.h"
#include "platform/linux/platform_start.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = answer_about_option(argc, argv)) {
    return *status;
  }
  std::string problem;
  if (!platform_start(problem)) {
    tell_error(problem);
    return 1;
  }
  return velmak_main(argc, argv);
}
