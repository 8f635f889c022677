#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/terminal/key_sequence.h"
#include "platform/terminal/key_table.h"
#include "support/terminal_key_cases.h"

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

class KeySequenceInEitherMode : public testing::TestWithParam<KeypadMode> {};

std::optional<DosKey> plain(uint8_t first) { return DosKey{first, 0, false}; }
std::optional<DosKey> extended(uint8_t second) { return DosKey{0, second, false}; }
const std::optional<DosKey> break_key = DosKey{3, 0, true};
const std::optional<DosKey> dropped = std::nullopt;

std::string key_of(const std::optional<DosKey>& key, size_t length) {
  return describe(key) + " " + std::to_string(length);
}
std::string unknown(size_t length) { return key_of(extended(scan_unknown_key), length); }

KeyDecoderSettings with_erase(uint8_t erase) {
  KeyDecoderSettings settings;
  settings.erase_character = erase;
  return settings;
}

TEST(KeyDecoder, TypedCharactersBecomeTheirDosCodes) {
  const struct {
    const char* name;
    uint32_t code;
    std::optional<DosKey> expected;
  } cases[] = {
      {"CR", 13, plain(13)},
      {"LF", 10, plain(13)},
      {"ESC", 27, plain(27)},
      {"TAB", 9, plain(9)},
      {"DEL as backspace", 127, plain(8)},
      {"Ctrl-H", 8, plain(8)},
      {"Ctrl-C", 3, break_key},
      {"Ctrl-@", 0, extended(3)},
      {"Ctrl-A", 1, plain(1)},
      {"Ctrl-Z", 26, plain(26)},
      {"blank", ' ', plain(' ')},
      {"letter", 'a', plain('a')},
      {"tilde", '~', plain('~')},
      {"e acute", 0xE9, plain(0x82)},
      {"box corner typed", 0x2554, plain(0xC9)},
      {"euro", 0x20AC, dropped},
      {"C1 control", 0x9B, dropped},
      {"heart glyph", 0x2665, dropped},
  };
  const KeyDecoderSettings settings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(decode_character(c.code, settings)), describe(c.expected));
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
    EXPECT_EQ(describe(decode_character(c.typed, with_erase(c.erase))), describe(c.expected));
  }
}

TEST_P(KeySequenceInEitherMode, EverySequenceOfTheCommonTerminalsIsOneWholeKey) {
  KeyDecoderSettings settings;
  settings.keypad = GetParam();
  for (const TerminalKeyCase& c : terminal_key_cases) {
    SCOPED_TRACE(std::string{c.terminal} + ": " + visible(c.bytes));
    EXPECT_EQ(describe(match_key_bytes(c.bytes, settings)), key_of(DosKey{c.first, c.second, false}, c.bytes.size()));
    // Cut anywhere, it waits for the rest.
    for (size_t length = 1; length < c.bytes.size(); ++length) {
      EXPECT_EQ(describe(match_key_bytes(c.bytes.substr(0, length), settings)), "partial") << length;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(KeypadModes, KeySequenceInEitherMode,
                         testing::Values(KeypadMode::local, KeypadMode::transmit));

struct SequenceCase {
  const char* terminal;
  std::string_view bytes;
  std::string expected;
};

TEST(KeySequence, BytesAroundTheSequences) {
  const SequenceCase cases[] = {
      {"any", "a", key_of(plain('a'), 1)},
      {"any", "ab", key_of(plain('a'), 1)},
      {"any", "\r", key_of(plain(13), 1)},
      {"any", "\x7f", key_of(plain(8), 1)},
      {"raw Ctrl-C", "\x03", key_of(break_key, 1)},
      {"a key and the next", "\x1b[5~x", key_of(extended(73), 4)},
      {"two keys at once", "\x1b[6~\x1b[6~", key_of(extended(81), 4)},
      {"broken by a control byte", "\x1b[1\x01", unknown(3)},
      {"broken by ESC", "\x1b[1\x1b[A", unknown(3)},
      {"SS3 broken", "\x1bO\r", unknown(2)},
      {"lone ESC", "\x1b", "partial"},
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

TEST(KeySequence, TerminfoKeysComeFirstAndMayTakeAFormOfTheirOwn) {
  KeyDecoderSettings settings;
  settings.terminfo_keys = {
      {"\x1bOt", DosKey{0, 63, false}},   // VT100 terminfo: F5 on the keypad
      {"\x1b[4~", DosKey{0, 81, false}},  // a terminal whose Select is PgDn
      {"\x1b"
       "A",
       DosKey{0, 72, false}},            // VT52 Up
      {"\x1b?x", DosKey{0, 59, false}},  // three bytes, neither CSI nor SS3
  };
  const SequenceCase cases[] = {
      {"terminfo SS3", "\x1bOt", key_of(extended(63), 3)},
      {"terminfo over the common table", "\x1b[4~", key_of(extended(81), 4)},
      {"the common table still", "\x1b[1~", key_of(extended(71), 4)},
      {"own form",
       "\x1b"
       "A",
       key_of(extended(72), 2)},
      {"own form begun", "\x1b?", "partial"},
      {"own form", "\x1b?x", key_of(extended(59), 3)},
      {"own form, then not: Alt-?", "\x1b?y", unknown(2)},
      {"Alt-a is no terminfo key",
       "\x1b"
       "a",
       key_of(extended(30), 2)},
      {"Alt with a terminfo key", "\x1b\x1b[4~", key_of(extended(161), 5)},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(std::string{c.terminal} + ": " + visible(c.bytes));
    EXPECT_EQ(describe(match_key_bytes(c.bytes, settings)), c.expected);
  }
}

TEST(KeySequence, WhenNoMoreBytesComeALoneEscIsEscAndABegunSequenceIsRefusedWhole) {
  const SequenceCase cases[] = {
      {"lone ESC", "\x1b", key_of(plain(27), 1)},
      {"ESC [ then nothing: Alt-[", "\x1b[", unknown(2)},
      {"ESC O then nothing: Alt-O", "\x1bO", key_of(extended(24), 2)},
      {"ESC ESC then nothing: the first ESC", "\x1b\x1b", key_of(plain(27), 1)},
      {"ESC and half a character: ESC", "\x1b\xc3", key_of(plain(27), 1)},
      {"parameters then nothing", "\x1b[1;5", unknown(5)},
      {"console F-key begun", "\x1b[[", unknown(3)},
      {"half a UTF-8 character", "\xe2\x95", "dropped 2"},
      {"a whole key is not changed", "\x1b[A", key_of(extended(72), 3)},
  };
  const KeyDecoderSettings settings;
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(std::string{c.terminal} + ": " + visible(c.bytes));
    EXPECT_EQ(describe(expire_key_bytes(c.bytes, settings)), c.expected);
  }
}

// ESC that comes with a key is Alt and the key, as the BIOS reports it; ESC
// keeps the break and a second ESC apart.
TEST(KeySequence, EscWithAKeyIsAltAndTheKey) {
  const SequenceCase cases[] = {
      {"VTE Alt-x", "\x1bx", key_of(extended(45), 2)},
      {"Alt-Shift-X", "\x1bX", key_of(extended(45), 2)},
      {"Alt-y", "\x1byy", key_of(extended(21), 2)},
      {"Alt-e",
       "\x1b"
       "e",
       key_of(extended(18), 2)},
      {"Alt-q", "\x1bq", key_of(extended(16), 2)},
      {"Alt-m", "\x1bm", key_of(extended(50), 2)},
      {"Alt-1",
       "\x1b"
       "1",
       key_of(extended(120), 2)},
      {"Alt-9",
       "\x1b"
       "9",
       key_of(extended(128), 2)},
      {"Alt-0",
       "\x1b"
       "0",
       key_of(extended(129), 2)},
      {"Alt--", "\x1b-", key_of(extended(130), 2)},
      {"Alt-=", "\x1b=", key_of(extended(131), 2)},
      {"Alt-! has no code", "\x1b!", unknown(2)},
      {"Alt-blank has no code", "\x1b ", unknown(2)},
      {"Alt-Enter", "\x1b\r", unknown(2)},
      {"Alt-Backspace", "\x1b\x7f", unknown(2)},
      {"Ctrl-Alt-a", "\x1b\x01", unknown(2)},
      {"Alt-e acute", "\x1b\xc3\xa9", unknown(3)},
      {"Alt-e acute begun", "\x1b\xc3", "partial"},
      {"ESC, then the break", "\x1b\x03", key_of(plain(27), 1)},
      {"rxvt Alt-Up", "\x1b\x1b[A", key_of(extended(152), 4)},
      {"rxvt Alt-Up, application mode", "\x1b\x1bOA", key_of(extended(152), 4)},
      {"rxvt Alt-PgDn", "\x1b\x1b[6~", key_of(extended(161), 5)},
      {"rxvt Alt-Home", "\x1b\x1b[7~", key_of(extended(151), 5)},
      {"Alt-F1", "\x1b\x1b[11~", key_of(extended(104), 6)},
      {"Alt with xterm's Ctrl-Left", "\x1b\x1b[1;5D", key_of(extended(155), 7)},
      {"Alt with an unknown sequence", "\x1b\x1b[99~", unknown(6)},
      {"Alt-Up begun", "\x1b\x1b[", "partial"},
      {"ESC ESC begun", "\x1b\x1b", "partial"},
      {"ESC, then Alt-x", "\x1b\x1bx", key_of(plain(27), 1)},
      {"xterm's own Alt-Up", "\x1b[1;3A", key_of(extended(152), 6)},
  };
  const KeyDecoderSettings settings;
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(std::string{c.terminal} + ": " + visible(c.bytes));
    EXPECT_EQ(describe(match_key_bytes(c.bytes, settings)), c.expected);
  }
}

TEST(KeySequence, EscDelayIsTheWholeNumberOfEscdelayOrAHundredMilliseconds) {
  const struct {
    const char* value;
    int delay;
  } cases[] = {{nullptr, 100},
               {"", 100},
               {"10", 10},
               {"0", 0},
               {"250", 250},
               {"10000", 10000},
               {"10001", 100},
               {"-5", 100},
               {"25ms", 100},
               {" 25", 100},
               {"99999999999999999999", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
    EXPECT_EQ(escape_delay_from(c.value), c.delay);
  }
}

TEST(KeyTable, ModifiersGiveTheBiosCodesAltBeforeCtrlBeforeShift) {
  using namespace key_modifier;
  const struct {
    PcKey key;
    uint8_t modifiers;
    std::optional<DosKey> expected;
  } cases[] = {
      {PcKey::up, 0, extended(72)},
      {PcKey::up, shift, extended(72)},
      {PcKey::up, ctrl | shift, extended(141)},
      {PcKey::up, alt | ctrl, extended(152)},
      {PcKey::page_up, ctrl, extended(132)},
      {PcKey::back_tab, 0, extended(15)},
      {function_key(1), 0, extended(59)},
      {function_key(10), alt, extended(113)},
      {function_key(11), 0, extended(133)},
      {function_key(12), shift, extended(136)},
      {function_key(11), meta, extended(139)},
      {PcKey::keypad_enter, ctrl, plain(13)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.key)) + " with " + std::to_string(c.modifiers));
    EXPECT_EQ(describe(pc_key_code(c.key, c.modifiers)), describe(c.expected));
  }
}

}  // namespace
