#include "help_source.h"

#include <charconv>
#include <optional>

#include "help_format.h"

namespace helpc {
namespace {

constexpr std::string_view directive_prefix = "::";

struct PageRange {
  int first = 0;
  int last = 0;
};

std::string_view trim_right(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<int> read_number(std::string_view& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

// "N" or "N-M", then the end of the line or a blank before a label.
std::optional<PageRange> read_range(std::string_view text) {
  const std::optional<int> first = read_number(text);
  if (!first) {
    return std::nullopt;
  }
  PageRange range{*first, *first};
  if (!text.empty() && text.front() == '-') {
    text.remove_prefix(1);
    const std::optional<int> last = read_number(text);
    if (!last) {
      return std::nullopt;
    }
    range.last = *last;
  }
  if (!text.empty() && text.front() != ' ') {
    return std::nullopt;
  }
  if (range.first < 0 || range.last < range.first || range.last >= page_count) {
    return std::nullopt;
  }
  return range;
}

bool is_comment(std::string_view directive) { return directive.empty() || directive.front() == ' '; }

// Reads "::page N[-M]" and "::topic N[-M]" into block; false for anything else.
bool read_marker(std::string_view directive, SourceBlock& block) {
  for (const std::string_view keyword : {std::string_view("page "), std::string_view("topic ")}) {
    if (directive.substr(0, keyword.size()) != keyword) {
      continue;
    }
    const std::optional<PageRange> range = read_range(directive.substr(keyword.size()));
    if (!range) {
      return false;
    }
    block.first_page = range->first;
    block.last_page = range->last;
    block.topic = keyword == "topic ";
    return true;
  }
  return false;
}

// The window shows code page 437, but the source stays plain ASCII so that
// every editor shows it as the screen will.
std::optional<unsigned char> unshowable_character(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) {
      return byte;
    }
  }
  return std::nullopt;
}

std::string hex_byte(unsigned char byte) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  return std::string{digits[byte >> 4], digits[byte & 0x0F]} + "h";
}

void drop_trailing_empty_lines(SourceBlock& block) {
  while (!block.lines.empty() && block.lines.back().text.empty()) {
    block.lines.pop_back();
  }
}

}  // namespace

HelpSource parse_help_source(std::string_view source, std::vector<HelpError>& errors) {
  HelpSource result;
  int line_number = 0;
  while (!source.empty()) {
    ++line_number;
    const size_t end = source.find('\n');
    const std::string_view raw = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    const std::string_view text = trim_right(raw);

    if (text.substr(0, directive_prefix.size()) == directive_prefix) {
      const std::string_view directive = text.substr(directive_prefix.size());
      if (is_comment(directive)) {
        continue;
      }
      if (!result.blocks.empty()) {
        drop_trailing_empty_lines(result.blocks.back());
      }
      SourceBlock block;
      block.marker_line = line_number;
      if (!read_marker(directive, block)) {
        errors.push_back({line_number, -1,
                          "cannot read the marker \"" + std::string(text) +
                              "\"; write ::page N, ::topic N or a range N-M of pages 0 to 49"});
        // The block still collects its lines, so that they raise no further errors.
        block.first_page = block.last_page = -1;
      }
      result.blocks.push_back(std::move(block));
      continue;
    }

    if (result.blocks.empty()) {
      if (!text.empty()) {
        errors.push_back({line_number, -1, "text before the first ::page or ::topic marker"});
      }
      continue;
    }
    SourceBlock& block = result.blocks.back();
    if (const std::optional<unsigned char> byte = unshowable_character(text)) {
      errors.push_back({line_number, block.first_page,
                        "character " + hex_byte(*byte) + " cannot be shown; use plain ASCII without tabs"});
    }
    block.lines.push_back({line_number, std::string(text)});
  }
  if (!result.blocks.empty()) {
    drop_trailing_empty_lines(result.blocks.back());
  }
  return result;
}

}  // namespace helpc
