#include "platform/terminal/key_table.h"

#include <array>

#include "platform/terminal/key_decoder.h"

namespace {

using enum PcKey;

// CSI is "[" after the ESC, SS3 "O".
constexpr KeySequence sequences[] = {
    // ANSI cursor keys, normal and application mode; xterm's Home, End and keypad centre.
    {"[A", up},
    {"[B", down},
    {"[C", right},
    {"[D", left},
    {"[H", home},
    {"[F", end},
    {"[E", centre},
    {"[G", centre},  // the Linux console's keypad 5
    {"[Z", back_tab},
    {"OA", up},
    {"OB", down},
    {"OC", right},
    {"OD", left},
    {"OH", home},
    {"OF", end},
    {"OE", centre},
    {"OM", keypad_enter},
    // VT100 PF1-PF4, the F1-F4 of xterm and most others; xterm's modified forms are CSI.
    {"OP", function_key(1)},
    {"OQ", function_key(2)},
    {"OR", function_key(3)},
    {"OS", function_key(4)},
    // st sends Delete as ESC [ P and Insert as ESC [ 4 h while the keypad is
    // local; in transmit mode it sends the VT220 forms.
    {"[P", del, 0, KeypadMode::local},
    {"[4h", insert},
    {"[P", function_key(1)},
    {"[Q", function_key(2)},
    {"[R", function_key(3)},
    {"[S", function_key(4)},
    // VT220 editing keys: Find, Insert, Remove, Select, Prior, Next.
    {"[1~", home},
    {"[2~", insert},
    {"[3~", del},
    {"[4~", end},
    {"[5~", page_up},
    {"[6~", page_down},
    // rxvt's Home and End.
    {"[7~", home},
    {"[8~", end},
    // VT220 and xterm function keys; rxvt and the Linux console send F1-F5 in their own way.
    {"[11~", function_key(1)},
    {"[12~", function_key(2)},
    {"[13~", function_key(3)},
    {"[14~", function_key(4)},
    {"[15~", function_key(5)},
    {"[17~", function_key(6)},
    {"[18~", function_key(7)},
    {"[19~", function_key(8)},
    {"[20~", function_key(9)},
    {"[21~", function_key(10)},
    {"[23~", function_key(11)},
    {"[24~", function_key(12)},
    {"[[A", function_key(1)},
    {"[[B", function_key(2)},
    {"[[C", function_key(3)},
    {"[[D", function_key(4)},
    {"[[E", function_key(5)},
    // rxvt: Shift-F3 to Shift-F10 (Shift-F1 and F2 are the F11 and F12 above),
    // shifted and controlled cursor keys.
    {"[25~", function_key(3), key_modifier::shift},
    {"[26~", function_key(4), key_modifier::shift},
    {"[28~", function_key(5), key_modifier::shift},
    {"[29~", function_key(6), key_modifier::shift},
    {"[31~", function_key(7), key_modifier::shift},
    {"[32~", function_key(8), key_modifier::shift},
    {"[33~", function_key(9), key_modifier::shift},
    {"[34~", function_key(10), key_modifier::shift},
    {"[a", up, key_modifier::shift},
    {"[b", down, key_modifier::shift},
    {"[c", right, key_modifier::shift},
    {"[d", left, key_modifier::shift},
    {"Oa", up, key_modifier::ctrl},
    {"Ob", down, key_modifier::ctrl},
    {"Oc", right, key_modifier::ctrl},
    {"Od", left, key_modifier::ctrl},
    // The application keypad (DECKPAM, part of smkx) as urxvt sends it with
    // NumLock off: the keys printed under the digits and the point.
    {"Op", insert},
    {"Oq", end},
    {"Or", down},
    {"Os", page_down},
    {"Ot", left},
    {"Ou", centre},
    {"Ov", right},
    {"Ow", home},
    {"Ox", up},
    {"Oy", page_up},
    {"On", del},
};

struct KeypadCharacter {
  std::string_view text;
  uint8_t character;
};

constexpr KeypadCharacter keypad_characters[] = {
    {"Oj", '*'}, {"Ok", '+'}, {"Ol", ','}, {"Om", '-'}, {"Oo", '/'}, {"OX", '='},
};

// Alt with a letter, a digit, "-" or "=": the key's scan code, as the BIOS
// gives it with no character. By letter from A, then the top row.
constexpr std::array<uint8_t, 26> alt_letter_codes = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr uint8_t alt_one = 120;  // Alt-1 to Alt-9, then Alt-0, Alt-- and Alt-=
constexpr uint8_t alt_zero = 129;
constexpr uint8_t alt_minus = 130;
constexpr uint8_t alt_equals = 131;

struct ScanCodes {
  uint8_t plain;
  uint8_t shifted;
  uint8_t ctrl;
  uint8_t alt;
};

// By PcKey, up to back_tab; the keypad's Enter and the function keys follow rules.
constexpr std::array<ScanCodes, 12> editing_keys = {{
    {72, 72, 141, 152},               // up
    {80, 80, 145, 160},               // down
    {75, 75, 115, 155},               // left
    {77, 77, 116, 157},               // right
    {71, 71, 119, 151},               // home
    {79, 79, 117, 159},               // end
    {73, 73, 132, 153},               // page up
    {81, 81, 118, 161},               // page down
    {82, 82, 146, 162},               // insert
    {83, 83, 147, 163},               // del
    {76, 76, 143, scan_unknown_key},  // keypad centre: no Alt code
    {15, 15, 148, 165},               // Shift-Tab; Ctrl-Tab and Alt-Tab
}};

uint8_t with_modifiers(const ScanCodes& codes, uint8_t modifiers) {
  if ((modifiers & (key_modifier::alt | key_modifier::meta)) != 0) {
    return codes.alt;
  }
  if ((modifiers & key_modifier::ctrl) != 0) {
    return codes.ctrl;
  }
  return (modifiers & key_modifier::shift) != 0 ? codes.shifted : codes.plain;
}

// F1-F10 and F11-F12 lie in two runs of their own.
ScanCodes function_key_codes(int number) {
  if (number <= 10) {
    const auto offset = static_cast<uint8_t>(number - 1);
    return {static_cast<uint8_t>(59 + offset), static_cast<uint8_t>(84 + offset), static_cast<uint8_t>(94 + offset),
            static_cast<uint8_t>(104 + offset)};
  }
  const auto offset = static_cast<uint8_t>(number - 11);
  return {static_cast<uint8_t>(133 + offset), static_cast<uint8_t>(135 + offset), static_cast<uint8_t>(137 + offset),
          static_cast<uint8_t>(139 + offset)};
}

}  // namespace

DosKey pc_key_code(PcKey key, uint8_t modifiers) {
  if (key == keypad_enter) {
    return DosKey{13, 0, false};
  }
  const int index = static_cast<int>(key);
  const ScanCodes codes =
      key >= f1 ? function_key_codes(index - static_cast<int>(f1) + 1) : editing_keys[static_cast<size_t>(index)];
  return DosKey{0, with_modifiers(codes, modifiers), false};
}

namespace {

uint8_t alt_character_code(uint8_t character) {
  if (character >= 'a' && character <= 'z') {
    return alt_letter_codes[character - 'a'];
  }
  if (character >= 'A' && character <= 'Z') {
    return alt_letter_codes[character - 'A'];
  }
  if (character >= '1' && character <= '9') {
    return static_cast<uint8_t>(alt_one + (character - '1'));
  }
  if (character == '0') {
    return alt_zero;
  }
  if (character == '-') {
    return alt_minus;
  }
  return character == '=' ? alt_equals : scan_unknown_key;
}

}  // namespace

DosKey alt_key(const DosKey& key) {
  if (key.first != 0) {
    return DosKey{0, alt_character_code(key.first), false};
  }
  for (int index = 0; index <= static_cast<int>(f12); ++index) {
    const auto pc_key = static_cast<PcKey>(index);
    if (pc_key != keypad_enter && pc_key_code(pc_key, 0).second == key.second) {
      return pc_key_code(pc_key, key_modifier::alt);
    }
  }
  return DosKey{0, scan_unknown_key, false};
}

std::span<const KeySequence> common_key_sequences() { return sequences; }

std::optional<KeySequence> find_common_key_sequence(std::string_view text, KeypadMode mode) {
  for (const KeySequence& sequence : sequences) {
    if (sequence.text == text && (!sequence.only_in || *sequence.only_in == mode)) {
      return sequence;
    }
  }
  return std::nullopt;
}

std::optional<DosKey> keypad_character(std::string_view text) {
  for (const KeypadCharacter& key : keypad_characters) {
    if (key.text == text) {
      return DosKey{key.character, 0, false};
    }
  }
  return std::nullopt;
}
