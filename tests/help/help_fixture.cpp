#include "help_fixture.h"

#include <cstdio>

namespace {

constexpr int index_bytes = 2 * fixture_page_count;
constexpr int first_topic_page = 5;
constexpr int label_row = 5;
constexpr int label_column = 36;
constexpr int label_length = 7;

}  // namespace

std::string help_file_bytes(const std::array<std::string, fixture_page_count>& pages) {
  std::string index(index_bytes, '\0');
  std::string body;
  for (int page = 0; page < fixture_page_count; ++page) {
    const size_t offset = index_bytes + body.size();
    index[2 * page] = static_cast<char>(offset & 0xFF);
    index[2 * page + 1] = static_cast<char>((offset >> 8) & 0xFF);
    body += pages[page];
  }
  return index + body;
}

std::string labelled_help_file(const std::set<int>& continuing, bool any_topic_end) {
  std::array<std::string, fixture_page_count> pages;
  for (int page = 0; page < fixture_page_count; ++page) {
    char label[16] = {};
    std::snprintf(label, sizeof label, "PAGE %02d", page);
    const bool ends_topic = any_topic_end && page >= first_topic_page && continuing.count(page) == 0;
    pages[page] = std::string("\r\n") + label + (ends_topic ? "~" : "") + "\xFF";
  }
  return help_file_bytes(pages);
}

std::string shown_label(const VideoScreen& screen) {
  std::string label;
  for (int column = label_column; column < label_column + label_length; ++column) {
    label += static_cast<char>(screen.cells[label_row][column].character);
  }
  return label;
}

bool ScreenRecorder::poll_key(int timeout_ms, DosKey& key) {
  const VideoScreen seen = video_screen();
  if (!inner_.poll_key(timeout_ms, key)) {
    return false;
  }
  screens.push_back(seen);
  return true;
}
