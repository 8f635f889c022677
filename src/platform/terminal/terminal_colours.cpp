/*
 * Settles a colour depth from NO_COLOR and the terminal's colour count, and translates attribute
 * bytes into curses colours and flags to suit that depth.
 */
#include "platform/terminal/terminal_colours.h"

namespace {

constexpr int light_grey = 7;

}  // namespace

TerminalStyle terminal_style(uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  TerminalStyle style;
  style.blink = (attribute & 0x80) != 0;
  const bool bright = (foreground & 0x08) != 0;
  switch (depth) {
    case ColourDepth::none:
      style.foreground = -1;
      style.background = -1;
      style.bold = bright;
      style.reverse = background == light_grey;
      break;
    case ColourDepth::eight:
      style.foreground = curses_colour(foreground & 0x07);
      style.background = curses_colour(background);
      // Eight colours have no bright half, so bit 3 becomes bold: 0x0E gives colour 3 in bold
      // here, but plain colour 11 at sixteen.
      style.bold = bright;
      break;
    case ColourDepth::sixteen:
      style.foreground = curses_colour(foreground);
      style.background = curses_colour(background);
      break;
  }
  return style;
}

ColourDepth colour_depth(bool has_colours, int colour_count, const char* no_color) {
  // Tested before the colour count, so a non-empty NO_COLOR wins on every terminal; an empty one
  // counts as unset.
  if (no_color != nullptr && no_color[0] != '\0') {
    return ColourDepth::none;
  }
  if (!has_colours || colour_count < 8) {
    return ColourDepth::none;
  }
  return colour_count >= 16 ? ColourDepth::sixteen : ColourDepth::eight;
}

bool terminal_has_bright_colours(const char* vte_version, const char* colorterm) {
  const auto set = [](const char* value) { return value != nullptr && value[0] != '\0'; };
  return set(vte_version) || set(colorterm);
}
