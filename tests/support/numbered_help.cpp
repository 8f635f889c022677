#include "support/numbered_help.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"

namespace {

constexpr int page_count = 50;
constexpr int page_size = 11;  // "\r\nPAGE nn~" and the end byte

}  // namespace

std::string numbered_help_file() {
  std::string bytes(2 * page_count, '\0');
  for (int p = 0; p < page_count; ++p) {
    const int offset = 2 * page_count + page_size * p;
    bytes[2 * p] = static_cast<char>(offset & 0xFF);
    bytes[2 * p + 1] = static_cast<char>(offset >> 8);
  }
  for (int p = 0; p < page_count; ++p) {
    char page[page_size + 1] = {};
    std::snprintf(page, sizeof page, "\r\nPAGE %02d~\xFF", p);
    bytes.append(page, page_size);
  }
  return bytes;
}

void install_numbered_help(const TempDrive& drive, const std::string& relative_dir) {
  const std::string help_text = numbered_help_file();
  drive.write_file(relative_dir + "/VELMAK.HLP", help_text);
  help = HelpState{};
  std::memcpy(help.help_index, help_text.data(), help_index_size);
}

std::string shown_help_label() { return screen_text(5, 36, 7); }
