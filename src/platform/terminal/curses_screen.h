// The 80x25 text screen drawn on a terminal through curses.
#pragma once

#include <array>
#include <string>

#include "platform/dos/video.h"
#include "platform/terminal/key_table.h"
#include "platform/terminal/screen_rows.h"
#include "platform/terminal/terminal_colours.h"

struct screen;  // curses' SCREEN

class CursesScreen {
 public:
  // False, with a reason for the user, when stdin and stdout give no terminal
  // curses can drive.
  bool start(std::string& failure);
  // Leaves the full screen; the terminal is as it was before start.
  void stop();
  bool active() const { return terminal_ != nullptr; }

  // Sends what differs from what the terminal shows, and places the cursor.
  void present(const VideoScreen& screen);
  // Takes the terminal's new size and draws everything again.
  void resized();
  // After a stop (Ctrl-Z, SIGSTOP): the terminal's modes and size taken again.
  void continued();
  // What the keys the terminal sends now mean.
  KeypadMode keypad_mode() const { return keypad_; }
  // False while the terminal is too small to show the screen.
  bool fits() const;
  void bell();

 private:
  struct Cursor {
    int row = 0;
    int column = 0;
    bool visible = true;
  };

  void draw_cell(int row, int column);
  void draw_all_cells();
  void redraw_all();
  // On a terminal one row short, the row its view leaves out this time.
  void choose_row_to_leave_out();
  void place_cursor();
  void show_cursor(bool visible);
  void show_size_notice();
  short colour_pair(int foreground, int background);

  screen* terminal_ = nullptr;
  ColourDepth depth_ = ColourDepth::none;
  bool alternate_screen_ = false;
  KeypadMode keypad_ = KeypadMode::local;
  int left_out_ = no_row;
  bool utf8_ = false;
  bool cursor_shown_ = true;  // as the terminal was last told
  // What the terminal is to show: the cells last presented.
  std::array<std::array<Cell, screen_columns>, screen_rows> shown_{};
  Cursor cursor_;
  // Colour pairs made so far, by foreground * 8 + background; 0 = none yet.
  std::array<short, 16 * 8> pairs_{};
  short next_pair_ = 1;
};
