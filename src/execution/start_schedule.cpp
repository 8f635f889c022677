#include "execution/start_schedule.h"

#include <cstring>

#include "common/types.h"
#include "editor/editor_state.h"
#include "editor/schedule_lines.h"
#include "execution/start_first_line.h"
#include "files/check_schedule_file.h"
#include "files/choose_schedule_file.h"
#include "files/file_list.h"
#include "files/open_schedule_file.h"
#include "help/show_help.h"
#include "platform/dos/dos_file.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

constexpr ScreenPos question_pos = screen_pos(19, 7);
constexpr int start_up_help_page = 18;
constexpr int left_with_escape = 27;
// No minute has this value, so the next wait draws the clock line.
constexpr uint8_t redraw_clock_minute = 255;

// "-S" and a name: the named file is checked and its first line handed over,
// without any screen; a refused file or start has been reported at program.report_pos.
// 1 only when the line was handed over, so that a script hears of a start that
// could not be made.
int start_named_schedule() {
  screen.current_window = window::start_up;
  chooser.chooser_caller_window = window::start_up;
  if (check_schedule_file(dos_fopen(screen.current_file_name, "rb")) != 1) {
    return left_with_escape;
  }
  return start_first_line() == 1 ? 1 : 0;
}

void enter_start_window() {
  erase_window(screen.current_window, 1);
  screen.current_window = window::start_up;
  erase_window(window::start_up, 1);
  draw_window(window::start_up);
}

int leave(int result) {
  erase_window(window::start_up, 2);
  return result;
}

// The chooser offers a new, empty file where a directory holds no schedule and
// then leaves the editor's window on screen: a file without lines is refused
// here too, and window 5 comes back for the question.
bool chosen_file_can_start() {
  if (schedule_table.lines[0].command_text[0] == '\0') {
    show_error(msg::blank_file);
    return false;
  }
  if (screen.current_window != window::start_up) {
    enter_start_window();
  }
  return true;
}

// The named file checked and loaded, or the chooser when none is named.
bool load_startable_file() {
  if (screen.no_file != 0) {
    return open_schedule_file() == 1 && chosen_file_can_start();
  }
  return check_schedule_file(dos_fopen(screen.current_file_name, "rb")) == 1;
}

// Keys typed ahead are answered without a look at the clock, so the moment a
// wait counts from is read afresh; the clock line follows at the next wait.
void refresh_present_moment() {
  get_key(get_key_refresh_only);
  screen.last_clock_minute = redraw_clock_minute;
}

void draw_lines() {
  editor.current_line = 0;
  draw_schedule_lines(-1, -1);
}

// Asks until Y or N, or ESC in the chooser of F5; the action's result.
int ask_to_start() {
  for (;;) {
    put_message(msg::start_question, attr::yellow, question_pos);
    const int length = static_cast<int>(std::strlen(message_text(msg::start_question)));
    switch (ask_yes_no(screen_pos(pos_row(question_pos), pos_column(question_pos) + length))) {
      case 'Y':
        refresh_present_moment();
        start_first_line();  // a start that fails shows why and waits for ENTER
        return leave(1);
      case 'N':
        hide_cursor();
        return leave(1);
      case key::f1:
        show_help(start_up_help_page);
        draw_lines();
        break;
      case key::f5:
        screen.no_file = 1;
        if (choose_schedule_file() != 1 || !chosen_file_can_start()) {
          return leave(left_with_escape);
        }
        draw_lines();
        break;
    }
  }
}

}  // namespace

int start_schedule() {
  if (program.start_option != 0) {
    return start_named_schedule();
  }
  enter_start_window();
  chooser.chooser_caller_window = window::start_up;
  if (!load_startable_file()) {
    return leave(left_with_escape);
  }
  draw_lines();
  return ask_to_start();
}
