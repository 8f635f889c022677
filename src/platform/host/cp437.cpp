#include "platform/host/cp437.h"

#include <array>
#include <string_view>

namespace {

// 00h-1Fh: the graphics the PC shows for control codes; 00h is a blank.
constexpr std::array<char32_t, 32> low_glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};

constexpr char32_t house_glyph = 0x2302;  // 7Fh

// 80h-FFh.
constexpr std::array<char32_t, 128> high_glyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80-87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88-8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90-97
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98-9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0-A7
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0-B7
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8-CF
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0-D7
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8-DF
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0-E7
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8-EF
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0-F7
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8-FF
};

// Letters that keyboards and fonts commonly offer for the Greek glyphs.
struct Alias {
  char32_t character;
  uint8_t code;
};
constexpr std::array<Alias, 2> input_aliases = {{
    {0x03B2, 0xE1},  // beta for sharp s
    {0x03BC, 0xE6},  // Greek mu for the micro sign
}};

// 00h-1Fh and 7Fh-FFh; 20h-7Eh stand for themselves.
constexpr char low_ascii[] = " @@*****#o#mfdd*><|!PS_|^v><L-^v";
constexpr char high_ascii[] =
    "^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";

// The VT100 line-drawing letters and the codes each stands in for.
struct AcsGroup {
  char letter;
  std::string_view codes;
};
constexpr AcsGroup acs_groups[] = {
    {'x', "\xB3\xBA"},          // vertical lines
    {'q', "\xC4\xCD"},          // horizontal lines
    {'l', "\xDA\xC9\xD5\xD6"},  // top left corners
    {'k', "\xBF\xBB\xB8\xB7"},  // top right corners
    {'m', "\xC0\xC8\xD4\xD3"},  // bottom left corners
    {'j', "\xD9\xBC\xBE\xBD"},  // bottom right corners
    {'t', "\xC3\xCC\xC6\xC7"},  // tees pointing right
    {'u', "\xB4\xB9\xB5\xB6"},  // tees pointing left
    {'w', "\xC2\xCB\xD1\xD2"},  // tees pointing down
    {'v', "\xC1\xCA\xCF\xD0"},  // tees pointing up
    {'n', "\xC5\xCE\xD7\xD8"},  // crossings
    {'h', "\xB0"},              // light shade as the board
    {'a', "\xB1\xB2"},          // shades as the checker board
    {'0', "\xDB\xFE"},          // blocks
    {'-', "\x18\x1E"},          // up arrows
    {'.', "\x19\x1F"},          // down arrows
    {'+', "\x1A\x10"},          // right arrows
    {',', "\x1B\x11"},          // left arrows
    {'`', "\x04"},              // diamond
    {'~', "\x07\xF9\xFA"},      // bullets
    {'f', "\xF8"},              // degree
    {'g', "\xF1"},              // plus-minus
    {'y', "\xF3"},              // less or equal
    {'z', "\xF2"},              // greater or equal
    {'{', "\xE3"},              // pi
    {'}', "\x9C"},              // pound sign
};

}  // namespace

char32_t cp437_to_unicode(uint8_t code) {
  if (code < 0x20) {
    return low_glyphs[code];
  }
  if (code < 0x7F) {
    return code;
  }
  if (code == 0x7F) {
    return house_glyph;
  }
  return high_glyphs[code - 0x80];
}

std::optional<uint8_t> cp437_from_unicode(char32_t character) {
  for (int index = 0; index < static_cast<int>(high_glyphs.size()); ++index) {
    if (high_glyphs[index] == character) {
      return static_cast<uint8_t>(0x80 + index);
    }
  }
  for (const Alias& alias : input_aliases) {
    if (alias.character == character) {
      return alias.code;
    }
  }
  return std::nullopt;
}

char cp437_acs_letter(uint8_t code) {
  for (const AcsGroup& group : acs_groups) {
    if (group.codes.find(static_cast<char>(code)) != std::string_view::npos) {
      return group.letter;
    }
  }
  return 0;
}

char cp437_ascii(uint8_t code) {
  if (code < 0x20) {
    return low_ascii[code];
  }
  if (code < 0x7F) {
    return static_cast<char>(code);
  }
  return high_ascii[code - 0x7F];
}

void append_utf8(std::string& text, char32_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | (character >> 6));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    text += static_cast<char>(0xE0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (character >> 18));
    text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}

std::string utf8_from_cp437(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto code = static_cast<uint8_t>(c);
    if (code < 0x80) {
      text += c;
    } else {
      append_utf8(text, cp437_to_unicode(code));
    }
  }
  return text;
}
