#include "skdtext/text_encoding.h"

#include <cstdint>

#include "platform/host/cp437.h"

namespace {

// Length of the UTF-8 sequence a lead byte opens and the bits it carries; 0 for no lead byte.
int sequence_length(uint8_t lead, char32_t& bits) {
  if (lead < 0x80) {
    bits = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    bits = lead & 0x1F;
    return 2;
  }
  if ((lead & 0xF0) == 0xE0) {
    bits = lead & 0x0F;
    return 3;
  }
  if ((lead & 0xF8) == 0xF0) {
    bits = lead & 0x07;
    return 4;
  }
  return 0;
}

// The smallest character each length may carry: longer forms are not UTF-8.
constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::optional<std::string> cp437_from_utf8(std::string_view text) {
  std::string bytes;
  for (size_t at = 0; at < text.size();) {
    char32_t character = 0;
    const int length = sequence_length(static_cast<uint8_t>(text[at]), character);
    if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
      return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<uint8_t>(text[at + static_cast<size_t>(i)]);
      if ((next & 0xC0) != 0x80) {
        return std::nullopt;
      }
      character = (character << 6) | (next & 0x3F);
    }
    at += static_cast<size_t>(length);
    if (length == 1) {
      bytes += static_cast<char>(character);
      continue;
    }
    const std::optional<uint8_t> code = character < smallest[length] ? std::nullopt : cp437_from_unicode(character);
    if (!code) {
      return std::nullopt;
    }
    bytes += static_cast<char>(*code);
  }
  return bytes;
}
