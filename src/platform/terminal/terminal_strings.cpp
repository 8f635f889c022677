#include "platform/terminal/terminal_strings.h"

namespace {

constexpr char escape = 0x1B;

bool is_parameter(char byte) { return (byte >= '0' && byte <= '9') || byte == ';'; }

}  // namespace

std::string without_device_queries(std::string_view text) {
  std::string kept;
  for (size_t index = 0; index < text.size(); ++index) {
    if (text[index] == escape && index + 1 < text.size() && text[index + 1] == '[') {
      size_t end = index + 2;
      if (end < text.size() && text[end] == '?') {
        ++end;
      }
      while (end < text.size() && is_parameter(text[end])) {
        ++end;
      }
      if (end < text.size() && text[end] == 'c') {
        index = end;
        continue;
      }
    }
    kept += text[index];
  }
  return kept;
}

bool leaves_string_open(std::string_view text) {
  bool open = false;
  for (size_t index = 0; index < text.size(); ++index) {
    const char byte = text[index];
    if (byte == '\a' && open) {
      open = false;
    } else if (byte == escape && index + 1 < text.size()) {
      const char next = text[index + 1];
      if (next == ']' || next == 'P' || next == '_' || next == '^' || next == 'X') {
        open = true;
      } else if (next == '\\') {
        open = false;
      }
      ++index;
    }
  }
  return open;
}
