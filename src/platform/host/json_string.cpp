#include "platform/host/json_string.h"

#include <cstdint>
#include <cstdio>

#include "platform/host/cp437.h"

namespace {

void append_escape(std::string& json, char32_t character) {
  char escape[8] = {};
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
  json += escape;
}

}  // namespace

std::string json_string(std::string_view cp437, JsonCharacters characters) {
  std::string json = "\"";
  for (const char c : cp437) {
    const auto byte = static_cast<uint8_t>(c);
    if (c == '"' || c == '\\') {
      json.push_back('\\');
      json.push_back(c);
    } else if (byte < 0x20 || byte == 0x7f) {
      append_escape(json, byte);
    } else if (byte < 0x80) {
      json.push_back(c);
    } else if (characters == JsonCharacters::ascii) {
      append_escape(json, cp437_to_unicode(byte));
    } else {
      append_utf8(json, cp437_to_unicode(byte));
    }
  }
  return json + '"';
}
