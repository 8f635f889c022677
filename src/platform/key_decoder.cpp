#define NCURSES_NOMACROS
#include "platform/key_decoder.h"

#include <curses.h>

#include "platform/cp437.h"

namespace {

constexpr uint8_t ctrl_c = 3;
constexpr uint8_t backspace = 8;
constexpr uint8_t tab = 9;
constexpr uint8_t line_feed = 10;
constexpr uint8_t enter = 13;
constexpr uint8_t escape = 27;
constexpr uint8_t del = 127;

// BIOS scan codes of the extended keys.
constexpr uint8_t scan_f1 = 59;
constexpr uint8_t scan_f11 = 133;
constexpr uint8_t scan_ctrl_at = 3;
constexpr uint8_t scan_shift_tab = 15;
constexpr uint8_t scan_home = 71;
constexpr uint8_t scan_up = 72;
constexpr uint8_t scan_page_up = 73;
constexpr uint8_t scan_left = 75;
constexpr uint8_t scan_centre = 76;
constexpr uint8_t scan_right = 77;
constexpr uint8_t scan_end = 79;
constexpr uint8_t scan_down = 80;
constexpr uint8_t scan_page_down = 81;
constexpr uint8_t scan_insert = 82;
constexpr uint8_t scan_delete = 83;

DosKey ordinary(uint8_t character) { return DosKey{character, 0, false}; }
DosKey extended(uint8_t scan_code) { return DosKey{0, scan_code, false}; }

// An erase character that is already a key of its own keeps its meaning.
bool is_usable_erase(uint8_t character) {
  if (character == 0 || (character >= 0x20 && character != del)) {
    return false;
  }
  return character != ctrl_c && character != tab && character != line_feed && character != enter && character != escape;
}

std::optional<DosKey> decode_function_key(uint32_t code) {
  const int key = static_cast<int>(code);
  if (key >= KEY_F(1) && key <= KEY_F(10)) {
    return extended(static_cast<uint8_t>(scan_f1 + key - KEY_F(1)));
  }
  if (key == KEY_F(11) || key == KEY_F(12)) {
    return extended(static_cast<uint8_t>(scan_f11 + key - KEY_F(11)));
  }
  switch (key) {
    case KEY_UP:
      return extended(scan_up);
    case KEY_DOWN:
      return extended(scan_down);
    case KEY_LEFT:
      return extended(scan_left);
    case KEY_RIGHT:
      return extended(scan_right);
    // Terminals of the VT220 kind send Find and Select from the Home and End keys.
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
      return extended(scan_home);
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
      return extended(scan_end);
    case KEY_PPAGE:
    case KEY_A3:
      return extended(scan_page_up);
    case KEY_NPAGE:
    case KEY_C3:
      return extended(scan_page_down);
    case KEY_B2:
      return extended(scan_centre);
    case KEY_IC:
      return extended(scan_insert);
    case KEY_DC:
      return extended(scan_delete);
    case KEY_BTAB:
      return extended(scan_shift_tab);
    case KEY_ENTER:
      return ordinary(enter);
    case KEY_BACKSPACE:
      return ordinary(backspace);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<DosKey> decode_terminal_key(const TerminalKey& key, const KeyDecoderSettings& settings) {
  if (key.function_key) {
    return decode_function_key(key.code);
  }
  const uint32_t code = key.code;
  if (code == ctrl_c) {
    return DosKey{ctrl_c, 0, true};
  }
  if (code == line_feed || code == enter) {
    return ordinary(enter);
  }
  if (code == backspace || code == del || (code == settings.erase_character && is_usable_erase(code))) {
    return ordinary(backspace);
  }
  if (code == 0) {
    return extended(scan_ctrl_at);  // Ctrl-@, as the BIOS reports it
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
