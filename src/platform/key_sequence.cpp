#define NCURSES_NOMACROS
#include "platform/key_sequence.h"

#include <curses.h>

#include <array>

namespace {

constexpr char escape = 0x1B;

struct Sequence {
  std::string_view text;  // after ESC
  int curses_key;
};

// Complete sequences after ESC: CSI (ESC [) and SS3 (ESC O) forms.
constexpr Sequence sequences[] = {
    {"[A", KEY_UP},      {"[B", KEY_DOWN},    {"[C", KEY_RIGHT},   {"[D", KEY_LEFT},   {"[H", KEY_HOME},
    {"[F", KEY_END},     {"[Z", KEY_BTAB},    {"OA", KEY_UP},      {"OB", KEY_DOWN},   {"OC", KEY_RIGHT},
    {"OD", KEY_LEFT},    {"OH", KEY_HOME},    {"OF", KEY_END},     {"OM", KEY_ENTER},  {"OP", KEY_F(1)},
    {"OQ", KEY_F(2)},    {"OR", KEY_F(3)},    {"OS", KEY_F(4)},    {"[1~", KEY_HOME},  {"[2~", KEY_IC},
    {"[3~", KEY_DC},     {"[4~", KEY_END},    {"[5~", KEY_PPAGE},  {"[6~", KEY_NPAGE}, {"[7~", KEY_HOME},
    {"[8~", KEY_END},    {"[11~", KEY_F(1)},  {"[12~", KEY_F(2)},  {"[13~", KEY_F(3)}, {"[14~", KEY_F(4)},
    {"[15~", KEY_F(5)},  {"[17~", KEY_F(6)},  {"[18~", KEY_F(7)},  {"[19~", KEY_F(8)}, {"[20~", KEY_F(9)},
    {"[21~", KEY_F(10)}, {"[23~", KEY_F(11)}, {"[24~", KEY_F(12)},
};

// The Linux console sends F1-F5 as ESC [ [ A to ESC [ [ E.
constexpr std::string_view linux_console_prefix = "[[";

KeyMatch found(size_t length, const std::optional<DosKey>& key) {
  if (!key) {
    return KeyMatch{KeyMatchOutcome::dropped, length, {}};
  }
  return KeyMatch{KeyMatchOutcome::key, length, *key};
}

KeyMatch partial() { return KeyMatch{}; }

KeyMatch function_key(size_t length, int curses_key, const KeyDecoderSettings& settings) {
  return found(length, decode_terminal_key(TerminalKey{true, static_cast<uint32_t>(curses_key)}, settings));
}

KeyMatch escape_key(const KeyDecoderSettings& settings) {
  return found(1, decode_terminal_key(TerminalKey{false, static_cast<uint32_t>(escape)}, settings));
}

// Length of a complete CSI sequence (ESC [ parameters intermediates final),
// 0 while unfinished, npos when a byte breaks the form.
size_t csi_length(std::string_view bytes) {
  for (size_t index = 2; index < bytes.size(); ++index) {
    const unsigned char byte = static_cast<unsigned char>(bytes[index]);
    if (byte >= 0x40 && byte <= 0x7E) {
      return index + 1;
    }
    if (byte < 0x20 || byte > 0x3F) {
      return std::string_view::npos;
    }
  }
  return 0;
}

KeyMatch match_escape(std::string_view bytes, const KeyDecoderSettings& settings) {
  if (bytes.size() < 2) {
    return partial();
  }
  const std::string_view rest = bytes.substr(1);
  if (rest.starts_with(linux_console_prefix)) {
    if (rest.size() < 3) {
      return partial();
    }
    const char letter = rest[2];
    if (letter >= 'A' && letter <= 'E') {
      return function_key(4, KEY_F(1) + (letter - 'A'), settings);
    }
    return found(4, std::nullopt);
  }
  size_t length = 0;
  if (rest[0] == '[') {
    length = csi_length(bytes);
    if (length == std::string_view::npos) {
      return escape_key(settings);
    }
  } else if (rest[0] == 'O') {
    length = bytes.size() >= 3 ? 3 : 0;
  } else {
    return escape_key(settings);  // ESC then an ordinary key, as Alt gives it
  }
  if (length == 0) {
    return partial();
  }
  const std::string_view text = bytes.substr(1, length - 1);
  for (const Sequence& sequence : sequences) {
    if (sequence.text == text) {
      return function_key(length, sequence.curses_key, settings);
    }
  }
  return found(length, std::nullopt);  // a modified or unknown key
}

// Length of the UTF-8 character a lead byte begins, 0 when it begins none.
size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 4;
  }
  return 0;
}

KeyMatch match_utf8(std::string_view bytes, const KeyDecoderSettings& settings) {
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  const size_t length = utf8_length(lead);
  if (length == 0) {
    return found(1, std::nullopt);
  }
  uint32_t code = lead & (0x7F >> length);
  for (size_t index = 1; index < length; ++index) {
    if (index >= bytes.size()) {
      return partial();
    }
    const unsigned char byte = static_cast<unsigned char>(bytes[index]);
    if ((byte & 0xC0) != 0x80) {
      return found(index, std::nullopt);
    }
    code = (code << 6) | (byte & 0x3F);
  }
  constexpr std::array<uint32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return found(length, std::nullopt);
  }
  return found(length, decode_terminal_key(TerminalKey{false, code}, settings));
}

}  // namespace

KeyMatch match_key_bytes(std::string_view bytes, const KeyDecoderSettings& settings) {
  if (bytes.empty()) {
    return partial();
  }
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  if (first == escape) {
    return match_escape(bytes, settings);
  }
  if (first >= 0x80) {
    return match_utf8(bytes, settings);
  }
  return found(1, decode_terminal_key(TerminalKey{false, first}, settings));
}

KeyMatch expire_key_bytes(std::string_view bytes, const KeyDecoderSettings& settings) {
  const KeyMatch match = match_key_bytes(bytes, settings);
  if (match.outcome != KeyMatchOutcome::partial) {
    return match;
  }
  if (!bytes.empty() && bytes[0] == escape) {
    return escape_key(settings);
  }
  return found(bytes.size(), std::nullopt);
}
