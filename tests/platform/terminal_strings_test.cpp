/*
 * Tests two functions on terminal control strings: one cuts out sequences that would make the
 * terminal send a reply, the other tells whether a string sequence is left without its end.
 */
#include "platform/terminal/terminal_strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only a complete ESC [ sequence ending in c is cut; one broken off before its final byte stays as
// it is.
TEST(TerminalStrings, CursorStringsLoseTheirDeviceQueries) {
  const struct {
    const char* what;
    std::string text;
    std::string kept;
  } cases[] = {
      {"Linux console cnorm", "\x1b[?25h\x1b[?0c", "\x1b[?25h"},
      {"Linux console civis", "\x1b[?25l\x1b[?1c", "\x1b[?25l"},
      {"Linux console cvvis", "\x1b[?25h\x1b[?8c", "\x1b[?25h"},
      {"plain device attributes", "\x1b[c\x1b[?25h", "\x1b[?25h"},
      {"with parameters", "\x1b[?6;2c", ""},
      {"xterm cnorm", "\x1b[?12l\x1b[?25h", "\x1b[?12l\x1b[?25h"},
      {"a final other than c", "\x1b[?25l", "\x1b[?25l"},
      {"cut short", "\x1b[?1", "\x1b[?1"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(without_device_queries(c.text), c.kept);
  }
}

// ESC ] and ESC P open a string; until its terminator arrives, a terminal may swallow the output
// that follows.
TEST(TerminalStrings, AColourResetThatLeavesAStringOpenIsFound) {
  const struct {
    const char* what;
    std::string text;
    bool open;
  } cases[] = {
      {"Linux console oc", "\x1b]R", true},
      {"Linux console palette", "\x1b]P0000000", true},
      {"xterm oc, ended by BEL", "\x1b]104\a", false},
      {"ended by ST", "\x1b]104\x1b\\", false},
      {"DCS left open", "\x1bPq", true},
      {"SGR", "\x1b[39;49m", false},
      {"BEL alone", "\a", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(leaves_string_open(c.text), c.open);
  }
}

}  // namespace
