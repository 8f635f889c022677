// The editable help source: pages of plain text under "::page" and "::topic" markers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace helpc {

struct HelpError {
  int line = 0;   // source line, 0 for the file as a whole
  int page = -1;  // help page, -1 when none applies
  std::string text;
};

struct SourceLine {
  int line = 0;
  std::string text;
};

// One block of text; every page from first_page to last_page shows it.
struct SourceBlock {
  int marker_line = 0;
  int first_page = 0;
  int last_page = 0;
  bool topic = false;  // "::topic": a page that a screen asks for
  std::vector<SourceLine> lines;
};

struct HelpSource {
  std::vector<SourceBlock> blocks;
};

// Splits the source into blocks; reports markers it cannot read, text outside
// a block and characters that the help window cannot show.
HelpSource parse_help_source(std::string_view source, std::vector<HelpError>& errors);

}  // namespace helpc
