#include "skdtext/text_encoding.h"

#include <cstdint>
#include <cstdio>

#include "platform/host/utf8_text.h"

std::string json_string(std::string_view bytes) {
  std::string quoted = "\"";
  for (const char c : cp437_to_utf8(bytes)) {
    const auto code = static_cast<uint8_t>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (code < 0x20 || code == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}
