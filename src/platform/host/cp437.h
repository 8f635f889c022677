// Code page 437, the character set of the PC text screen, and what a terminal
// can show in its place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The glyph the PC shows for a code, the graphics of 00h-1Fh and 7Fh included.
// 00h shows as a blank.
char32_t cp437_to_unicode(uint8_t code);

// The code of a character typed on a terminal, for characters beyond ASCII
// that code page 437 holds (80h-FFh). Control glyphs are not offered: a typed
// heart must not arrive as Ctrl-C.
std::optional<uint8_t> cp437_from_unicode(char32_t character);

// The VT100 alternate-character-set letter (as curses' NCURSES_ACS takes it) that
// comes nearest to the glyph, or 0 when the set has nothing close. Double
// lines fall back to single ones.
char cp437_acs_letter(uint8_t code);

// A printable ASCII stand-in for any code.
char cp437_ascii(uint8_t code);

// Appends character to text in UTF-8.
void append_utf8(std::string& text, char32_t character);
// ASCII as it is, bytes 80h-FFh as the characters the screen shows for them.
std::string utf8_from_cp437(std::string_view bytes);
