#define NCURSES_NOMACROS
#include "platform/terminal/curses_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/host/cp437.h"
#include "platform/terminal/blank_runs.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_setup.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_type.h"

bool CursesScreen::start(std::string& failure) {
  if (active()) {
    return true;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    failure = "standard input and output must be a terminal";
    return false;
  }
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) {
    failure = "the program runs in the background of its terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || term[0] == '\0') {
    failure = "TERM is not set";
    return false;
  }
  const TerminalType type =
      choose_terminal_type(term, terminal_has_bright_colours(std::getenv("VTE_VERSION"), std::getenv("COLORTERM")));
  if (!type.known) {
    failure = "curses does not know the terminal type that TERM names";
    return false;
  }
  if (!type.addressable) {
    failure = "the terminal type \"" + type.name + "\" cannot place the cursor; set TERM to the terminal's own type";
    return false;
  }
  terminal_ = newterm(type.name.c_str(), stdout, stdin);
  if (terminal_ == nullptr) {
    failure = "curses does not know the terminal type that TERM names";
    return false;
  }
  set_term(terminal_);
  alternate_screen_ = type.alternate_screen;
  raw();  // Ctrl-C arrives as a key, the break
  let_suspend_through();
  noecho();
  nonl();
  // The program reads and decodes the terminal's bytes itself; curses must
  // neither read them nor hold back its output while keys wait. Keypad mode
  // on makes curses send smkx now and rmkx at its end (the suspension sends
  // them itself): the terminal then sends the forms its entry names (st its
  // Delete as ESC [ 3 ~, not ESC [ P).
  keypad(stdscr, TRUE);
  keypad_ = has_keypad_transmit() ? KeypadMode::transmit : KeypadMode::local;
  typeahead(-1);
  intrflush(stdscr, FALSE);
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  const char* no_color = std::getenv("NO_COLOR");
  const bool colour_wanted = no_color == nullptr || no_color[0] == '\0';
  if (colour_wanted && has_colors() && start_color() == OK) {
    depth_ = colour_depth(true, COLORS, no_color);
  } else {
    depth_ = ColourDepth::none;
  }
  pairs_.fill(0);
  next_pair_ = 1;
  set_fault_reset_text(full_screen_reset_text(alternate_screen_));

  for (auto& row : shown_) {
    row.fill(Cell{});
  }
  cursor_ = Cursor{};
  cursor_shown_ = true;
  ask_for_screen_size();
  redraw_all();
  return true;
}

void CursesScreen::stop() {
  if (!active()) {
    return;
  }
  endwin();
  if (!alternate_screen_) {
    clear_terminal();  // what the full screen showed would stay under the shell's prompt
  }
  const std::string after = cursor_visibility_text(true) + open_string_end();
  std::fwrite(after.data(), 1, after.size(), stdout);
  std::fflush(stdout);
  delscreen(terminal_);
  terminal_ = nullptr;
  keypad_ = KeypadMode::local;
  clear_fault_reset_text();
}

bool CursesScreen::fits() const {
  return COLS >= screen_columns && (LINES >= screen_rows || (LINES == screen_rows - 1 && left_out_ != no_row));
}

void CursesScreen::choose_row_to_leave_out() {
  const bool cursor_shown = cursor_.visible && cursor_.row >= 0 && cursor_.row < screen_rows;
  left_out_ = LINES >= screen_rows ? no_row : row_to_leave_out(shown_, cursor_shown ? cursor_.row : no_row);
}

short CursesScreen::colour_pair(int foreground, int background) {
  short& pair = pairs_[static_cast<size_t>(foreground * 8 + background)];
  if (pair == 0 && next_pair_ < COLOR_PAIRS) {
    init_pair(next_pair_, static_cast<short>(foreground), static_cast<short>(background));
    pair = next_pair_++;
  }
  return pair;
}

void CursesScreen::draw_cell(int row, int column) {
  const int line = terminal_row(row, left_out_);
  if (line == no_row) {
    return;
  }
  const Cell& cell = shown_[row][column];
  const TerminalStyle style = terminal_style(cell.attribute, depth_);
  attr_t attributes = A_NORMAL;
  attributes |= style.bold ? A_BOLD : 0;
  attributes |= style.blink ? A_BLINK : 0;
  attributes |= style.reverse ? A_REVERSE : 0;
  const auto glyph = static_cast<wchar_t>(cp437_to_unicode(cell.character));
  // A run of blanks goes with its colours swapped and reversed: the same
  // look, but cells curses cannot erase with ECH, on which alacritty shows no
  // cursor. Single blanks between words are left as they are.
  const bool swapped = depth_ != ColourDepth::none && in_blank_run(shown_[row], column);
  if (swapped) {
    attributes |= A_REVERSE;
  }
  const short pair = depth_ == ColourDepth::none ? 0
                     : swapped                   ? colour_pair(style.background, style.foreground)
                                                 : colour_pair(style.foreground, style.background);
  // A glyph the terminal would draw in other than one column would shift the row.
  if (utf8_ && wcwidth(glyph) == 1) {
    const wchar_t text[2] = {glyph, L'\0'};
    cchar_t wide{};
    setcchar(&wide, text, attributes, pair, nullptr);
    mvwadd_wch(stdscr, line, column, &wide);
    return;
  }
  const char letter = cp437_acs_letter(cell.character);
  const chtype character = letter != 0 ? NCURSES_ACS(letter) : static_cast<unsigned char>(cp437_ascii(cell.character));
  // The bottom right cell cannot be written without scrolling; curses says ERR but draws it.
  mvwaddch(stdscr, line, column, character | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
}

// Written by the program, not by curs_set: the Linux console's strings ask
// another terminal for its attributes, and curses would send them again at
// its end.
void CursesScreen::show_cursor(bool visible) {
  if (visible == cursor_shown_) {
    return;
  }
  const std::string text = cursor_visibility_text(visible);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  cursor_shown_ = visible;
}

void CursesScreen::place_cursor() {
  const bool on_screen =
      cursor_.row >= 0 && cursor_.row < screen_rows && cursor_.column >= 0 && cursor_.column < screen_columns;
  const bool wanted = cursor_.visible && on_screen;
  show_cursor(wanted);
  if (wanted) {
    wmove(stdscr, terminal_row(cursor_.row, left_out_), cursor_.column);
  } else {
    // Where a terminal that cannot hide its cursor shows it least.
    wmove(stdscr, terminal_row(screen_rows - 1, left_out_), screen_columns - 1);
  }
}

void CursesScreen::show_size_notice() {
  werase(stdscr);
  const std::vector<std::string> lines = size_notice_lines(COLS, LINES, left_out_ != no_row);
  for (int row = 0; row < static_cast<int>(lines.size()) && row < LINES; ++row) {
    mvwaddnstr(stdscr, row, 0, lines[static_cast<size_t>(row)].c_str(), COLS);
  }
  show_cursor(false);
  wrefresh(stdscr);
}

void CursesScreen::redraw_all() {
  choose_row_to_leave_out();
  if (!fits()) {
    show_size_notice();
    return;
  }
  werase(stdscr);
  clearok(stdscr, TRUE);  // the terminal may show anything after a resize
  draw_all_cells();
  place_cursor();
  wrefresh(stdscr);
}

void CursesScreen::draw_all_cells() {
  for (int row = 0; row < screen_rows; ++row) {
    for (int column = 0; column < screen_columns; ++column) {
      draw_cell(row, column);
    }
  }
}

void CursesScreen::present(const VideoScreen& screen) {
  if (!active()) {
    return;
  }
  const bool was_drawable = fits();
  const int was_left_out = left_out_;
  cursor_ = Cursor{screen.cursor_row, screen.cursor_column, screen.cursor_visible()};
  std::array<bool, screen_rows> changed{};
  for (int row = 0; row < screen_rows; ++row) {
    if (screen.row_changed[row] && screen.cells[row] != shown_[row]) {
      shown_[row] = screen.cells[row];
      changed[row] = true;
    }
  }
  if (LINES < screen_rows) {
    choose_row_to_leave_out();
  }
  if (!fits()) {
    if (was_drawable) {
      show_size_notice();
    }
    return;
  }
  if (!was_drawable) {
    redraw_all();
    return;
  }
  if (left_out_ != was_left_out) {
    draw_all_cells();  // the rows below the one left out move; curses sends what differs
  } else {
    for (int row = 0; row < screen_rows; ++row) {
      for (int column = 0; changed[row] && column < screen_columns; ++column) {
        draw_cell(row, column);
      }
    }
  }
  place_cursor();
  wrefresh(stdscr);
}

void CursesScreen::resized() {
  if (!active()) {
    return;
  }
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  redraw_all();
}

void CursesScreen::continued() {
  if (!active()) {
    return;
  }
  // The suspension left the full screen with the terminal put back.
  reset_prog_mode();
  const std::string text = full_screen_return_text(alternate_screen_);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  cursor_shown_ = true;
  resized();  // the window may have changed while the program was stopped
}

void CursesScreen::bell() {
  if (active()) {
    beep();
  }
}
