#include "platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string describe(const TerminalStyle& style) {
  std::string text = std::to_string(style.foreground) + " on " + std::to_string(style.background);
  text += style.bold ? " bold" : "";
  text += style.blink ? " blink" : "";
  text += style.reverse ? " reverse" : "";
  return text;
}

std::string hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", value);
  return text;
}

TEST(TerminalColours, BiosColoursSwapRedAndBlue) {
  // black blue green cyan red magenta brown grey, then the bright eight
  const int curses[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int bios = 0; bios < 16; ++bios) {
    SCOPED_TRACE(bios);
    EXPECT_EQ(curses_colour(bios), curses[bios]);
  }
}

struct StyleCase {
  uint8_t attribute;
  const char* sixteen;
  const char* eight;
  const char* none;
};

TEST(TerminalColours, AttributesOfTheProgramShowOnEachKindOfTerminal) {
  const StyleCase cases[] = {
      {0x02, "2 on 0", "2 on 0", "-1 on -1"},                              // green
      {0x03, "6 on 0", "6 on 0", "-1 on -1"},                              // cyan frames
      {0x07, "7 on 0", "7 on 0", "-1 on -1"},                              // light grey
      {0x0C, "9 on 0", "1 on 0 bold", "-1 on -1 bold"},                    // light red errors
      {0x0E, "11 on 0", "3 on 0 bold", "-1 on -1 bold"},                   // yellow text
      {0x70, "0 on 7", "0 on 7", "-1 on -1 reverse"},                      // reverse video
      {0x8C, "9 on 0 blink", "1 on 0 bold blink", "-1 on -1 bold blink"},  // notices
      {0x1F, "15 on 4", "7 on 4 bold", "-1 on -1 bold"},                   // white on blue
      {0xF4, "1 on 7 blink", "1 on 7 blink", "-1 on -1 blink reverse"},    // bit 7 is blink, not a bright background
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(hex(c.attribute));
    EXPECT_EQ(describe(terminal_style(c.attribute, ColourDepth::sixteen)), c.sixteen);
    EXPECT_EQ(describe(terminal_style(c.attribute, ColourDepth::eight)), c.eight);
    EXPECT_EQ(describe(terminal_style(c.attribute, ColourDepth::none)), c.none);
  }
}

TEST(TerminalColours, DepthFollowsTheTerminalAndNoColor) {
  const struct {
    bool has_colours;
    int count;
    const char* no_color;
    ColourDepth expected;
  } cases[] = {
      {true, 256, nullptr, ColourDepth::sixteen}, {true, 16, nullptr, ColourDepth::sixteen},
      {true, 8, nullptr, ColourDepth::eight},     {true, 2, nullptr, ColourDepth::none},
      {false, 0, nullptr, ColourDepth::none},     {true, 256, "1", ColourDepth::none},
      {true, 256, "", ColourDepth::sixteen},  // an empty NO_COLOR counts as unset
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " colours, NO_COLOR " + (c.no_color == nullptr ? "unset" : c.no_color));
    EXPECT_EQ(colour_depth(c.has_colours, c.count, c.no_color), c.expected);
  }
}

TEST(TerminalColours, VteOrColortermShowBrightColoursWhateverTermSays) {
  const struct {
    const char* vte_version;
    const char* colorterm;
    bool expected;
  } cases[] = {
      {nullptr, nullptr, false},    {"", "", false},          {"7002", nullptr, true},
      {nullptr, "truecolor", true}, {nullptr, "24bit", true}, {"", "truecolor", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("VTE_VERSION ") + (c.vte_version ? c.vte_version : "unset") + ", COLORTERM " +
                 (c.colorterm ? c.colorterm : "unset"));
    EXPECT_EQ(terminal_has_bright_colours(c.vte_version, c.colorterm), c.expected);
  }
}

}  // namespace
