#include "support/watching_host.h"

std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool WatchingHost::poll_key(int timeout_ms, DosKey& key) {
  const bool got = FakeHost::poll_key(timeout_ms, key);
  if (got) {
    const std::string text = without_trailing_blanks(screen_text(watch_row, watch_column, watch_count));
    const uint8_t attribute = screen_attribute(watch_row, watch_column);
    if (!text.empty() && (seen.empty() || seen.back().text != text || seen.back().attribute != attribute)) {
      seen.push_back({text, attribute});
    }
  }
  return got;
}

bool WatchingHost::saw(const std::string& text, uint8_t attribute) const {
  for (const Seen& s : seen) {
    if (s.text == text && s.attribute == attribute) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> WatchingHost::texts_seen() const {
  std::vector<std::string> texts;
  for (const Seen& s : seen) {
    texts.push_back(s.text);
  }
  return texts;
}
