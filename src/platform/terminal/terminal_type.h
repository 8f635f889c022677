// What the terminfo database says about a terminal type, read before the
// full screen starts so that a terminal that cannot draw it is refused.
#pragma once

#include <string>

struct TerminalType {
  std::string name;
  bool known = false;
  bool addressable = false;       // the cursor can be placed (cup)
  bool alternate_screen = false;  // the full screen has its own page (smcup, rmcup)
  int colours = 0;
};

TerminalType describe_terminal_type(const std::string& name);

// The type to draw with for the terminal TERM names: TERM's own, or where the
// terminal shows bright colours that TERM's description lacks, a relative of
// it with 256 or 16 colours that the database holds.
TerminalType choose_terminal_type(const std::string& term, bool bright_colours);
