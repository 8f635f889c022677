#include <cstdio>

#include "common/types.h"
#include "help/help_file.h"
#include "help/show_help.h"
#include "platform/dos/dos_file.h"
#include "screen/screen_output.h"

void read_help_index() {
  std::FILE* file = dos_fopen(help_file_name, "rb");
  if (file == nullptr) {
    help.help_missing = 1;
    return;
  }
  help.help_missing = 0;
  // A file shorter than its index leaves the rest zero; such pages point into
  // the index itself and show nothing.
  zero_fill(help.help_index, help_index_size);
  [[maybe_unused]] const size_t got = std::fread(help.help_index, 1, help_index_size, file);
  std::fclose(file);
}
