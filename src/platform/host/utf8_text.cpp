#include "platform/host/utf8_text.h"

#include <cstdint>

#include "platform/host/cp437.h"

namespace {

// Length of the well-formed UTF-8 sequence at the start of text and its
// character, or 0 when the first byte starts none.
size_t next_character(std::string_view text, char32_t& character) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  size_t length = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    smallest = 0x80;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    smallest = 0x800;
    character = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    smallest = 0x10000;
    character = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 0;
    }
    character = (character << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  return character < smallest || surrogate || character > 0x10FFFF ? 0 : length;
}

}  // namespace

std::optional<std::u32string> decode_utf8(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) {
    char32_t character = 0;
    const size_t length = next_character(text, character);
    if (length == 0) {
      return std::nullopt;
    }
    characters += character;
    text.remove_prefix(length);
  }
  return characters;
}

std::optional<std::string> cp437_from_utf8(std::string_view text) {
  const std::optional<std::u32string> characters = decode_utf8(text);
  if (!characters) {
    return std::nullopt;
  }
  std::string result;
  for (const char32_t character : *characters) {
    if (character < 0x80) {
      result += static_cast<char>(character);
      continue;
    }
    const std::optional<uint8_t> code = cp437_from_unicode(character);
    if (!code || *code < 0x80) {
      return std::nullopt;
    }
    result += static_cast<char>(*code);
  }
  return result;
}

std::string utf8_escaped(std::string_view bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string result;
  while (!bytes.empty()) {
    char32_t character = 0;
    const size_t length = next_character(bytes, character);
    if (length > 0) {
      result += bytes.substr(0, length);
      bytes.remove_prefix(length);
      continue;
    }
    const auto byte = static_cast<uint8_t>(bytes.front());
    result += "\\x";
    result += hex[byte >> 4];
    result += hex[byte & 0x0F];
    bytes.remove_prefix(1);
  }
  return result;
}
