#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/about_options.h"
#include "app/program_entry.h"
#include "platform/host/shell_interface.h"
#include "platform/host/utf8_text.h"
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
  // The host hands its words over in UTF-8; the program reads code page 437.
  // A word that is no UTF-8 is taken byte for byte.
  std::vector<std::string> words;
  for (int i = 0; i < argc; ++i) {
    words.push_back(cp437_from_utf8(argv[i]).value_or(argv[i]));
  }
  std::vector<char*> dos_argv;
  for (std::string& word : words) {
    dos_argv.push_back(word.data());
  }
  dos_argv.push_back(nullptr);
  return velmak_main(argc, dos_argv.data());
}
