// The help compiler's source of any text. Whatever it accepts builds a file
// the viewer shows whole: every index word points at a page inside the file,
// every page ends with FFh, and its lines fit the help window.
#include <cstdint>
#include <string_view>
#include <vector>

#include "help_compiler.h"
#include "help_format.h"
#include "support/fuzz_session.h"

namespace {

constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t line_feed = 0x0A;

bool is_switch(uint8_t byte) {
  return byte == helpc::reverse_switch || byte == helpc::highlight_switch || byte == helpc::topic_end;
}

void check_page(const std::vector<uint8_t>& image, size_t offset) {
  int lines = 0;
  int width = 0;
  for (size_t at = offset;; ++at) {
    FUZZ_CHECK(at < image.size());
    const uint8_t byte = image[at];
    if (byte == helpc::page_end) {
      return;
    }
    if (byte == carriage_return) {
      FUZZ_CHECK(at + 1 < image.size() && image[at + 1] == line_feed);
      ++at;
      ++lines;
      width = 0;
      FUZZ_CHECK(lines <= helpc::max_lines);
    } else if (!is_switch(byte)) {
      // Text before the first line break would stand on the window's frame.
      FUZZ_CHECK(lines > 0);
      ++width;
      FUZZ_CHECK(width <= helpc::line_width);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const helpc::HelpBuild build = helpc::compile_help(input_text(data, size));
  FUZZ_CHECK(build.errors.empty() != build.image.empty());
  for (const helpc::HelpError& error : build.errors) {
    FUZZ_CHECK(!error.text.empty());
    FUZZ_CHECK(!helpc::format_help_error(error, "velmak_help.txt").empty());
  }
  if (!build.errors.empty()) {
    return 0;
  }
  const std::vector<uint8_t>& image = build.image;
  FUZZ_CHECK(image.size() > helpc::index_size);
  for (int page = 0; page < helpc::page_count; ++page) {
    const auto word = static_cast<int16_t>(image[2 * page] | (image[2 * page + 1] << 8));
    FUZZ_CHECK(word >= helpc::index_size && static_cast<size_t>(word) < image.size());
    check_page(image, static_cast<size_t>(word));
  }
  return 0;
}
