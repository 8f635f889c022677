#define NCURSES_NOMACROS
#include "platform/terminal/terminal_setup.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/dos/video.h"
#include "platform/terminal/terminal_strings.h"

namespace {

std::string capability_text(const char* capability) {
  const char* value = tigetstr(capability);
  return value != nullptr && value != reinterpret_cast<const char*>(-1) ? value : "";
}

// A padding mark ("$<50>") is for tputs; written as it stands it would show.
std::string without_padding(std::string text) {
  for (size_t start = text.find("$<"); start != std::string::npos; start = text.find("$<", start)) {
    const size_t end = text.find('>', start);
    if (end == std::string::npos) {
      break;
    }
    text.erase(start, end - start + 1);
  }
  return text;
}

}  // namespace

std::string full_screen_reset_text(bool alternate_screen) {
  std::string text = without_padding(capability_text("sgr0")) + cursor_visibility_text(true);
  for (const char* capability : {"rmkx", alternate_screen ? "rmcup" : "clear"}) {
    text += without_padding(capability_text(capability));
  }
  return text;
}

std::string full_screen_return_text(bool alternate_screen) {
  return without_padding(capability_text(alternate_screen ? "smcup" : "clear") + capability_text("smkx"));
}

std::string cursor_visibility_text(bool visible) {
  return without_device_queries(without_padding(capability_text(visible ? "cnorm" : "civis")));
}

std::string open_string_end() { return leaves_string_open(capability_text("oc")) ? "\x1b\\" : ""; }

void let_suspend_through() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) {
    return;
  }
  mode.c_lflag |= ISIG;
  mode.c_cc[VINTR] = _POSIX_VDISABLE;
  mode.c_cc[VQUIT] = _POSIX_VDISABLE;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &mode) == 0) {
    def_prog_mode();
  }
}

void ask_for_screen_size() {
  if (LINES >= screen_rows && COLS >= screen_columns) {
    return;
  }
  const std::string request = "\033[8;" + std::to_string(std::max(LINES, screen_rows)) + ";" +
                              std::to_string(std::max(COLS, screen_columns)) + "t";
  putp(request.c_str());
  std::fflush(stdout);  // putp writes through stdio, not through curses' own buffer
}

bool has_keypad_transmit() { return !capability_text("smkx").empty(); }

void clear_terminal() {
  putp(capability_text("clear").c_str());
  std::fflush(stdout);
}
