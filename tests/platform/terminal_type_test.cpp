#include "platform/terminal/terminal_type.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalType, TheDatabaseTellsWhatATypeCanDo) {
  const struct {
    const char* name;
    bool known;
    bool addressable;
    bool alternate_screen;
  } cases[] = {
      {"xterm", true, true, true},
      {"vt100", true, true, false},
      {"dumb", true, false, false},
      {"no-such-terminal", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TerminalType type = describe_terminal_type(c.name);
    EXPECT_EQ(type.known, c.known);
    EXPECT_EQ(type.addressable, c.addressable);
    EXPECT_EQ(type.alternate_screen, c.alternate_screen);
  }
}

TEST(TerminalType, BrightColoursTakeARelativeWithMoreColoursWhereTheDatabaseHasOne) {
  if (!describe_terminal_type("xterm-256color").known) {
    GTEST_SKIP() << "the terminfo database lacks xterm-256color";
  }
  const struct {
    const char* term;
    bool bright_colours;
    const char* chosen;
  } cases[] = {
      {"xterm", true, "xterm-256color"},
      {"xterm", false, "xterm"},
      {"xterm-256color", true, "xterm-256color"},  // its own colours suffice
      {"vt100", true, "vt100"},                    // no relative
      {"no-such-terminal", true, "no-such-terminal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.bright_colours ? ", bright" : ""));
    EXPECT_EQ(choose_terminal_type(c.term, c.bright_colours).name, c.chosen);
  }
  EXPECT_GE(choose_terminal_type("xterm", true).colours, 16);
}

}  // namespace
