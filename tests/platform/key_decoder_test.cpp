#define NCURSES_NOMACROS
#include "platform/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/key_sequence.h"

namespace {

std::string describe(const std::optional<DosKey>& key) {
  if (!key) {
    return "dropped";
  }
  return std::to_string(key->first) + "/" + std::to_string(key->second) + (key->is_break ? " break" : "");
}

std::string describe(const KeyMatch& match) {
  switch (match.outcome) {
    case KeyMatchOutcome::partial:
      return "partial";
    case KeyMatchOutcome::dropped:
      return "dropped " + std::to_string(match.length);
    case KeyMatchOutcome::key:
      return describe(match.key) + " " + std::to_string(match.length);
  }
  return "?";
}

std::string visible(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (code == 0x1B) {
      text += "ESC";
    } else if (code < 0x20 || code >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
      text += escaped;
    } else {
      text += byte;
    }
  }
  return text;
}

std::optional<DosKey> plain(uint8_t first) { return DosKey{first, 0, false}; }
std::optional<DosKey> extended(uint8_t second) { return DosKey{0, second, false}; }
const std::optional<DosKey> break_key = DosKey{3, 0, true};
const std::optional<DosKey> dropped = std::nullopt;

struct CursesCase {
  const char* name;
  TerminalKey key;
  std::optional<DosKey> expected;
};

TerminalKey function(int code) { return TerminalKey{true, static_cast<uint32_t>(code)}; }
TerminalKey character(uint32_t code) { return TerminalKey{false, code}; }

TEST(KeyDecoder, CursesKeysBecomeTheFirstAndSecondDosCodes) {
  const CursesCase cases[] = {
      {"F1", function(KEY_F(1)), extended(59)},
      {"F2", function(KEY_F(2)), extended(60)},
      {"F6", function(KEY_F(6)), extended(64)},
      {"F10", function(KEY_F(10)), extended(68)},
      {"F11", function(KEY_F(11)), extended(133)},
      {"F12", function(KEY_F(12)), extended(134)},
      {"F13", function(KEY_F(13)), dropped},
      {"Up", function(KEY_UP), extended(72)},
      {"Down", function(KEY_DOWN), extended(80)},
      {"Left", function(KEY_LEFT), extended(75)},
      {"Right", function(KEY_RIGHT), extended(77)},
      {"Home", function(KEY_HOME), extended(71)},
      {"Find (VT220 Home)", function(KEY_FIND), extended(71)},
      {"keypad Home", function(KEY_A1), extended(71)},
      {"End", function(KEY_END), extended(79)},
      {"Select (VT220 End)", function(KEY_SELECT), extended(79)},
      {"PgUp", function(KEY_PPAGE), extended(73)},
      {"PgDn", function(KEY_NPAGE), extended(81)},
      {"keypad PgDn", function(KEY_C3), extended(81)},
      {"keypad centre", function(KEY_B2), extended(76)},
      {"Insert", function(KEY_IC), extended(82)},
      {"Del", function(KEY_DC), extended(83)},
      {"Shift-Tab", function(KEY_BTAB), extended(15)},
      {"keypad Enter", function(KEY_ENTER), plain(13)},
      {"KEY_BACKSPACE", function(KEY_BACKSPACE), plain(8)},
      {"mouse", function(KEY_MOUSE), dropped},
      {"Ctrl-Up (beyond KEY_MAX)", function(KEY_MAX + 20), dropped},
      {"CR", character(13), plain(13)},
      {"LF", character(10), plain(13)},
      {"ESC", character(27), plain(27)},
      {"TAB", character(9), plain(9)},
      {"DEL as backspace", character(127), plain(8)},
      {"Ctrl-H", character(8), plain(8)},
      {"Ctrl-C", character(3), break_key},
      {"Ctrl-@", character(0), extended(3)},
      {"Ctrl-A", character(1), plain(1)},
      {"Ctrl-Z", character(26), plain(26)},
      {"blank", character(' '), plain(' ')},
      {"letter", character('a'), plain('a')},
      {"tilde", character('~'), plain('~')},
      {"e acute", character(0xE9), plain(0x82)},
      {"box corner typed", character(0x2554), plain(0xC9)},
      {"euro", character(0x20AC), dropped},
      {"C1 control", character(0x9B), dropped},
      {"heart glyph", character(0x2665), dropped},
  };
  const KeyDecoderSettings settings;
  for (const CursesCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(decode_terminal_key(c.key, settings)), describe(c.expected));
  }
}

TEST(KeyDecoder, TheTerminalsEraseCharacterIsBackspaceUnlessItIsAKeyOfItsOwn) {
  const struct {
    uint8_t erase;
    uint32_t typed;
    std::optional<DosKey> expected;
  } cases[] = {
      {127, 127, plain(8)},   {8, 8, plain(8)},
      {8, 127, plain(8)},                           // DEL is backspace whatever the setting
      {21, 21, plain(8)},                           // an unusual Ctrl-U erase
      {21, 8, plain(8)},      {27, 27, plain(27)},  // ESC stays ESC
      {3, 3, break_key},                            // Ctrl-C stays the break
      {13, 13, plain(13)},    {9, 9, plain(9)},
      {'#', '#', plain('#')},  // a printable erase character is still typed text
      {0, 0, extended(3)},     // erase disabled
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("erase " + std::to_string(c.erase) + ", typed " + std::to_string(c.typed));
    EXPECT_EQ(describe(decode_terminal_key(character(c.typed), KeyDecoderSettings{c.erase})), describe(c.expected));
  }
}

struct SequenceCase {
  const char* terminal;
  std::string_view bytes;
  std::string expected;
};

std::string key_of(const std::optional<DosKey>& key, size_t length) {
  return describe(key) + " " + std::to_string(length);
}

TEST(KeySequence, RawBytesOfSeveralTerminalsBecomeDosKeys) {
  const SequenceCase cases[] = {
      {"any", "a", key_of(plain('a'), 1)},
      {"any", "ab", key_of(plain('a'), 1)},
      {"any", "\r", key_of(plain(13), 1)},
      {"any", "\x7f", key_of(plain(8), 1)},
      {"raw Ctrl-C", "\x03", key_of(break_key, 1)},
      {"xterm", "\x1b[A", key_of(extended(72), 3)},
      {"xterm", "\x1b[B", key_of(extended(80), 3)},
      {"xterm", "\x1b[C", key_of(extended(77), 3)},
      {"xterm", "\x1b[D", key_of(extended(75), 3)},
      {"xterm", "\x1b[H", key_of(extended(71), 3)},
      {"xterm", "\x1b[F", key_of(extended(79), 3)},
      {"xterm application mode", "\x1bOA", key_of(extended(72), 3)},
      {"xterm application mode", "\x1bOH", key_of(extended(71), 3)},
      {"xterm", "\x1bOP", key_of(extended(59), 3)},
      {"xterm", "\x1bOS", key_of(extended(62), 3)},
      {"xterm", "\x1b[15~", key_of(extended(63), 5)},
      {"xterm", "\x1b[17~", key_of(extended(64), 5)},
      {"xterm", "\x1b[21~", key_of(extended(68), 5)},
      {"xterm", "\x1b[24~", key_of(extended(134), 5)},
      {"xterm", "\x1b[3~", key_of(extended(83), 4)},
      {"xterm", "\x1b[2~", key_of(extended(82), 4)},
      {"xterm", "\x1b[5~x", key_of(extended(73), 4)},
      {"xterm", "\x1b[6~", key_of(extended(81), 4)},
      {"xterm", "\x1b[Z", key_of(extended(15), 3)},
      {"xterm Ctrl-Up", "\x1b[1;5A", "dropped 6"},
      {"tmux and screen", "\x1b[1~", key_of(extended(71), 4)},
      {"tmux and screen", "\x1b[4~", key_of(extended(79), 4)},
      {"rxvt", "\x1b[7~", key_of(extended(71), 4)},
      {"rxvt", "\x1b[8~", key_of(extended(79), 4)},
      {"rxvt", "\x1b[11~", key_of(extended(59), 5)},
      {"Linux console", "\x1b[[A", key_of(extended(59), 4)},
      {"Linux console", "\x1b[[E", key_of(extended(63), 4)},
      {"Linux console", "\x1b[[Z", "dropped 4"},
      {"unknown CSI", "\x1b[99~", "dropped 5"},
      {"unknown SS3", "\x1bOz", "dropped 3"},
      {"Alt-x", "\x1bx", key_of(plain(27), 1)},
      {"ESC ESC", "\x1b\x1b", key_of(plain(27), 1)},
      {"broken CSI", "\x1b[1\x01", key_of(plain(27), 1)},
      {"lone ESC", "\x1b", "partial"},
      {"CSI begun", "\x1b[", "partial"},
      {"CSI parameters", "\x1b[1", "partial"},
      {"SS3 begun", "\x1bO", "partial"},
      {"console F-key begun", "\x1b[[", "partial"},
      {"UTF-8 e acute", "\xc3\xa9", key_of(plain(0x82), 2)},
      {"UTF-8 double corner", "\xe2\x95\x94", key_of(plain(0xC9), 3)},
      {"UTF-8 begun", "\xe2\x95", "partial"},
      {"UTF-8 euro", "\xe2\x82\xac", "dropped 3"},
      {"UTF-8 emoji", "\xf0\x9f\x98\x80", "dropped 4"},
      {"stray continuation byte",
       "\x80"
       "a",
       "dropped 1"},
      {"overlong slash", "\xc0\xaf", "dropped 1"},
      {"overlong three bytes", "\xe0\x80\xaf", "dropped 3"},
      {"surrogate", "\xed\xa0\x80", "dropped 3"},
      {"cut by ASCII",
       "\xe2"
       "a",
       "dropped 1"},
      {"nothing", "", "partial"},
  };
  const KeyDecoderSettings settings;
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(std::string{c.terminal} + ": " + visible(c.bytes));
    EXPECT_EQ(describe(match_key_bytes(c.bytes, settings)), c.expected);
  }
}

TEST(KeySequence, WhenNoMoreBytesComeALoneEscIsEscAndAHalfCharacterIsDropped) {
  const SequenceCase cases[] = {
      {"lone ESC", "\x1b", key_of(plain(27), 1)},
      {"ESC [ then nothing", "\x1b[", key_of(plain(27), 1)},
      {"ESC O then nothing", "\x1bO", key_of(plain(27), 1)},
      {"half a UTF-8 character", "\xe2\x95", "dropped 2"},
      {"a whole key is not changed", "\x1b[A", key_of(extended(72), 3)},
  };
  const KeyDecoderSettings settings;
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(std::string{c.terminal} + ": " + visible(c.bytes));
    EXPECT_EQ(describe(expire_key_bytes(c.bytes, settings)), c.expected);
  }
}

}  // namespace
