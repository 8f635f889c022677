#include "platform/host/cp437.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

std::string hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02Xh", value);
  return text;
}

struct GlyphCase {
  uint8_t code;
  char32_t unicode;
  char acs_letter;  // 0: none
  char ascii;
};

TEST(Cp437, ShowsEachRangeAsItsGlyphWithLineDrawingAndAsciiFallbacks) {
  const GlyphCase cases[] = {
      {0x00, U' ', 0, ' '},        {0x01, U'\u263A', 0, '@'},   {0x04, U'\u2666', '`', '*'},
      {0x07, U'\u2022', '~', '*'}, {0x0D, U'\u266A', 0, 'd'},   {0x11, U'\u25C4', ',', '<'},  // ENTER symbol, left part
      {0x18, U'\u2191', '-', '^'}, {0x19, U'\u2193', '.', 'v'}, {0x1A, U'\u2192', '+', '>'},
      {0x1B, U'\u2190', ',', '<'}, {0x1F, U'\u25BC', '.', 'v'}, {0x20, U' ', 0, ' '},
      {0x41, U'A', 0, 'A'},        {0x7E, U'~', 0, '~'},        {0x7F, U'\u2302', 0, '^'},
      {0x80, U'\u00C7', 0, 'C'},   {0x9E, U'\u20A7', 0, 'P'},   {0xA8, U'\u00BF', 0, '?'},
      {0xB0, U'\u2591', 'h', '#'}, {0xB3, U'\u2502', 'x', '|'}, {0xBA, U'\u2551', 'x', '|'},
      {0xBB, U'\u2557', 'k', '+'}, {0xBC, U'\u255D', 'j', '+'}, {0xC4, U'\u2500', 'q', '-'},
      {0xC5, U'\u253C', 'n', '+'}, {0xC8, U'\u255A', 'm', '+'}, {0xC9, U'\u2554', 'l', '+'},
      {0xCD, U'\u2550', 'q', '='}, {0xD9, U'\u2518', 'j', '+'},  // ENTER symbol, right part
      {0xDA, U'\u250C', 'l', '+'}, {0xDB, U'\u2588', '0', '#'}, {0xDF, U'\u2580', 0, '#'},
      {0xE0, U'\u03B1', 0, 'a'},   {0xE1, U'\u00DF', 0, 'B'},   {0xF8, U'\u00B0', 'f', 'o'},
      {0xFE, U'\u25A0', '0', '#'}, {0xFF, U'\u00A0', 0, ' '},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(hex(c.code));
    EXPECT_EQ(cp437_to_unicode(c.code), c.unicode);
    EXPECT_EQ(cp437_acs_letter(c.code), c.acs_letter);
    EXPECT_EQ(cp437_ascii(c.code), c.ascii);
  }
}

TEST(Cp437, EveryCodeHasADistinctGlyphAndAPrintableStandIn) {
  std::set<char32_t> glyphs;
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(hex(static_cast<unsigned>(code)));
    const char32_t glyph = cp437_to_unicode(static_cast<uint8_t>(code));
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "a control character reaches the terminal";
    // 00h and 20h both show as a blank.
    if (code != 0x00) {
      EXPECT_TRUE(glyphs.insert(glyph).second);
    }
    const char ascii = cp437_ascii(static_cast<uint8_t>(code));
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F);
  }
}

TEST(Cp437, TypedCharactersMapBackOnlyOntoTheUpperHalf) {
  for (int code = 0x80; code < 0x100; ++code) {
    SCOPED_TRACE(hex(static_cast<unsigned>(code)));
    EXPECT_EQ(cp437_from_unicode(cp437_to_unicode(static_cast<uint8_t>(code))), std::optional<uint8_t>(code));
  }
  const struct {
    char32_t typed;
    std::optional<uint8_t> code;
  } cases[] = {
      {U'\u00E9', 0x82},          // e acute
      {U'\u03B2', 0xE1},          // beta, for the sharp s
      {U'\u03BC', 0xE6},          // Greek mu, for the micro sign
      {U'\u2665', std::nullopt},  // the heart glyph of 03h must not become Ctrl-C
      {U'\u263A', std::nullopt},
      {U'\u20AC', std::nullopt},  // euro: not in the code page
      {U'\U0001F600', std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(static_cast<unsigned>(c.typed)));
    EXPECT_EQ(cp437_from_unicode(c.typed), c.code);
  }
}

TEST(Cp437, EncodesUtf8OfEveryLength) {
  const struct {
    char32_t character;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {U'\u00C7', "\xC3\x87"},
      {U'\u2554', "\xE2\x95\x94"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(static_cast<unsigned>(c.character)));
    std::string text = "x";
    append_utf8(text, c.character);
    EXPECT_EQ(text, "x" + c.bytes);
  }
}

}  // namespace
