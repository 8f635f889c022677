#include <string>

#include "help_compiler.h"
#include "help_format.h"

namespace helpc {

std::vector<uint8_t> build_help_image(const HelpSource& source, std::vector<HelpError>& errors) {
  std::vector<uint8_t> image(index_size, 0);
  for (const SourceBlock& block : source.blocks) {
    if (block.first_page < 0) {
      continue;
    }
    const size_t offset = image.size();
    if (offset > static_cast<size_t>(max_page_offset)) {
      errors.push_back({block.marker_line, block.first_page,
                        "begins at byte " + std::to_string(offset) +
                            "; the index holds only offsets below 32768, so shorten the pages before it"});
    }
    for (int page = block.first_page; page <= block.last_page; ++page) {
      image[2 * page] = static_cast<uint8_t>(offset & 0xFF);
      image[2 * page + 1] = static_cast<uint8_t>((offset >> 8) & 0xFF);
    }
    // Drawing starts on the frame's top line, so every line, the first too,
    // is led by its line break.
    for (const SourceLine& line : block.lines) {
      image.push_back('\r');
      image.push_back('\n');
      image.insert(image.end(), line.text.begin(), line.text.end());
    }
    image.push_back(page_end);
  }
  return image;
}

HelpBuild compile_help(std::string_view text) {
  HelpBuild build;
  const HelpSource source = parse_help_source(text, build.errors);
  check_help_source(source, build.errors);
  std::vector<uint8_t> image = build_help_image(source, build.errors);
  if (build.errors.empty()) {
    build.image = std::move(image);
  }
  return build;
}

std::string format_help_error(const HelpError& error, std::string_view file_name) {
  std::string text(file_name);
  if (error.line > 0) {
    text += ":" + std::to_string(error.line);
  }
  text += ": ";
  if (error.page >= 0) {
    text += "page " + std::to_string(error.page) + ": ";
  }
  return text + error.text;
}

}  // namespace helpc
