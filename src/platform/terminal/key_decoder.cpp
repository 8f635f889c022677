#include "platform/terminal/key_decoder.h"

#include "platform/host/cp437.h"

namespace {

constexpr uint8_t ctrl_c = 3;
constexpr uint8_t backspace = 8;
constexpr uint8_t tab = 9;
constexpr uint8_t line_feed = 10;
constexpr uint8_t enter = 13;
constexpr uint8_t escape = 27;
constexpr uint8_t del = 127;
constexpr uint8_t scan_ctrl_at = 3;

DosKey ordinary(uint8_t character) { return DosKey{character, 0, false}; }

// An erase character that is already a key of its own keeps its meaning.
bool is_usable_erase(uint8_t character) {
  if (character == 0 || (character >= 0x20 && character != del)) {
    return false;
  }
  return character != ctrl_c && character != tab && character != line_feed && character != enter && character != escape;
}

}  // namespace

std::optional<DosKey> decode_character(uint32_t code, const KeyDecoderSettings& settings) {
  if (code == ctrl_c) {
    return DosKey{ctrl_c, 0, true};
  }
  if (code == line_feed || code == enter) {
    return ordinary(enter);
  }
  if (code == backspace || code == del ||
      (code == settings.erase_character && is_usable_erase(settings.erase_character))) {
    return ordinary(backspace);
  }
  if (code == 0) {
    return DosKey{0, scan_ctrl_at, false};  // Ctrl-@, as the BIOS reports it
  }
  if (code < 0x80) {
    return ordinary(static_cast<uint8_t>(code));
  }
  const std::optional<uint8_t> cp437 = cp437_from_unicode(static_cast<char32_t>(code));
  if (!cp437) {
    return std::nullopt;
  }
  return ordinary(*cp437);
}
