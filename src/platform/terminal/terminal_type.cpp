#define NCURSES_NOMACROS
#include "platform/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace {

bool has_string(const char* capability) {
  const char* value = tigetstr(capability);
  return value != nullptr && value != reinterpret_cast<const char*>(-1) && value[0] != '\0';
}

}  // namespace

TerminalType describe_terminal_type(const std::string& name) {
  TerminalType type;
  type.name = name;
  int error = 0;
  if (setupterm(name.c_str(), STDOUT_FILENO, &error) != OK) {
    return type;
  }
  type.known = true;
  type.addressable = has_string("cup");
  type.alternate_screen = has_string("smcup") && has_string("rmcup");
  type.colours = tigetnum("colors");
  del_curterm(cur_term);
  return type;
}

TerminalType choose_terminal_type(const std::string& term, bool bright_colours) {
  TerminalType own = describe_terminal_type(term);
  if (!own.known || !own.addressable || own.colours >= 16 || !bright_colours) {
    return own;
  }
  for (const char* suffix : {"-256color", "-16color"}) {
    const TerminalType relative = describe_terminal_type(term + suffix);
    if (relative.known && relative.addressable && relative.colours >= 16) {
      return relative;
    }
  }
  return own;
}
