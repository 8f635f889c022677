#include <algorithm>
#include <array>
#include <string>

#include "help_compiler.h"
#include "help_format.h"

namespace helpc {
namespace {

constexpr int no_block = -1;

int visible_width(const std::string& text) {
  return static_cast<int>(std::count_if(
      text.begin(), text.end(), [](char c) { return c != reverse_switch && c != highlight_switch && c != topic_end; }));
}

bool holds_topic_end(const SourceBlock& block) {
  return std::any_of(block.lines.begin(), block.lines.end(),
                     [](const SourceLine& line) { return line.text.find(topic_end) != std::string::npos; });
}

// The viewer keeps the attribute from one page to the next, so a page that
// leaves a switch open would colour the following page.
bool ends_in_normal_attribute(const SourceBlock& block) {
  enum class Attribute { normal, reverse, highlight };
  Attribute attribute = Attribute::normal;
  for (const SourceLine& line : block.lines) {
    for (const char c : line.text) {
      if (c == reverse_switch) {
        attribute = attribute == Attribute::normal ? Attribute::reverse : Attribute::normal;
      } else if (c == highlight_switch) {
        attribute = attribute == Attribute::normal ? Attribute::highlight : Attribute::normal;
      }
    }
  }
  return attribute == Attribute::normal;
}

void check_block(const SourceBlock& block, std::vector<HelpError>& errors) {
  const int page = block.first_page;
  if (static_cast<int>(block.lines.size()) > max_lines) {
    errors.push_back(
        {block.marker_line, page,
         std::to_string(block.lines.size()) + " lines; at most " + std::to_string(max_lines) + " fit the window"});
  }
  for (const SourceLine& line : block.lines) {
    const int width = visible_width(line.text);
    if (width > line_width) {
      errors.push_back(
          {line.line, page,
           "line shows " + std::to_string(width) + " characters; at most " + std::to_string(line_width) + " fit"});
    }
  }
  if (!ends_in_normal_attribute(block)) {
    errors.push_back({block.marker_line, page, "an '@' or '#' switch is left open at the end of the page"});
  }
  if (page < general_page_count) {
    if (block.topic) {
      errors.push_back({block.marker_line, page, "pages 0 to 4 lead on to a topic and cannot be one"});
    }
    for (const SourceLine& line : block.lines) {
      if (line.text.find(topic_end) != std::string::npos) {
        errors.push_back({line.line, page, "'~' on pages 0 to 4 would stop PGDN before the topic"});
      }
    }
  }
}

// Page p's block, or no_block; reports pages given twice and pages not given.
std::array<int, page_count> map_pages(const HelpSource& source, std::vector<HelpError>& errors) {
  std::array<int, page_count> block_of{};
  block_of.fill(no_block);
  for (size_t b = 0; b < source.blocks.size(); ++b) {
    const SourceBlock& block = source.blocks[b];
    if (block.first_page < 0) {
      continue;
    }
    for (int page = block.first_page; page <= block.last_page; ++page) {
      if (block_of[page] != no_block) {
        errors.push_back(
            {block.marker_line, page,
             "given again; first given at line " + std::to_string(source.blocks[block_of[page]].marker_line)});
        continue;
      }
      block_of[page] = static_cast<int>(b);
    }
  }
  for (int page = 0; page < page_count; ++page) {
    if (block_of[page] == no_block) {
      errors.push_back({0, page, "not given; every page from 0 to 49 needs text (unused pages can share one)"});
    }
  }
  return block_of;
}

// A topic runs from its ::topic page through the first page holding '~'.
void check_topic_chain(const HelpSource& source, const std::array<int, page_count>& block_of,
                       std::vector<HelpError>& errors) {
  int open_topic = -1;
  bool after_gap = false;
  for (int page = general_page_count; page < page_count; ++page) {
    if (block_of[page] == no_block) {
      open_topic = -1;
      after_gap = true;
      continue;
    }
    const SourceBlock& block = source.blocks[block_of[page]];
    if (block.topic) {
      if (open_topic >= 0) {
        const SourceBlock& opener = source.blocks[block_of[open_topic]];
        errors.push_back({opener.marker_line, open_topic,
                          "topic has no closing '~' before the topic at page " + std::to_string(page)});
      }
      open_topic = page;
    } else if (open_topic < 0 && !after_gap) {
      errors.push_back({block.marker_line, page,
                        page == general_page_count
                            ? std::string("the first page after the general pages must be a ::topic")
                            : "continues no topic (page " + std::to_string(page - 1) +
                                  " closes its topic with '~'); mark it ::topic"});
    }
    after_gap = false;
    if (holds_topic_end(block)) {
      open_topic = -1;
    }
  }
  if (open_topic >= 0) {
    errors.push_back({source.blocks[block_of[open_topic]].marker_line, open_topic, "topic has no closing '~'"});
  }
}

}  // namespace

void check_help_source(const HelpSource& source, std::vector<HelpError>& errors) {
  for (const SourceBlock& block : source.blocks) {
    if (block.first_page >= 0) {
      check_block(block, errors);
    }
  }
  const std::array<int, page_count> block_of = map_pages(source, errors);
  check_topic_chain(source, block_of, errors);
}

}  // namespace helpc
