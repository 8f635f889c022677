// How a PC text-mode attribute byte looks on a terminal.
#pragma once

#include <cstdint>

// What the terminal offers: no colour (or NO_COLOR), the eight basic colours,
// or at least sixteen, so that bright foregrounds are colours of their own.
enum class ColourDepth { none, eight, sixteen };

struct TerminalStyle {
  int foreground = 7;  // curses colour number; -1 with ColourDepth::none
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// BIOS colours count blue, green, red from bit 0; curses counts red, green, blue.
constexpr int curses_colour(int bios_colour) {
  return (bios_colour & 0x0A) | ((bios_colour & 0x01) << 2) | ((bios_colour & 0x04) >> 2);
}

// Foreground bits 0-3 (bit 3 bright), background bits 4-6, blink bit 7. Without
// colour the attribute shows as a monochrome adapter would: bright as bold, a
// light grey background as reverse video.
TerminalStyle terminal_style(uint8_t attribute, ColourDepth depth);

// Decides the depth from the terminal's colour count and the NO_COLOR variable
// (its value, or null when unset).
ColourDepth colour_depth(bool has_colours, int colour_count, const char* no_color);

// True where the environment shows a terminal with sixteen colours or more,
// whatever its terminfo type says: a VTE terminal (VTE_VERSION), or one that
// announces its colours (COLORTERM). Each is the variable's value or null.
bool terminal_has_bright_colours(const char* vte_version, const char* colorterm);
