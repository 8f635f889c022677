#include "runlog/view_run_log.h"

#include <cstring>

#include "common/types.h"
#include "help/show_help.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "runlog/list_lines.h"
#include "runlog/log_window.h"
#include "runlog/run_log.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

constexpr ScreenPos line_counts_pos = screen_pos(19, 7);
constexpr ScreenPos total_lines_pos = screen_pos(19, 21);
constexpr ScreenPos legend_pos = screen_pos(21, 68);
constexpr ScreenPos question_pos = screen_pos(18, 7);
constexpr int question_cells = 50;
constexpr int log_help_page = 15;
constexpr char remake_failed_text[] = "VELMAK.LOG IS READ ONLY OR CANNOT BE WRITTEN, LEFT AS IT WAS ";
// The list area, rows 8 to 18 and columns 6 to 77, as the inside of this rectangle.
constexpr int list_area_left = 5;
constexpr int list_area_top = 7;
constexpr int list_area_right = 78;
constexpr int list_area_bottom = 19;

void show_labels() {
  put_message(msg::line_counts_label, attr::yellow, line_counts_pos);
  put_message(msg::status_legend, attr::reverse, legend_pos);
  show_number(total_lines_pos, log_window.log_total);
}

void draw_list() { draw_list_lines(log_window.list_top, log_window.list_row, log_window.list_slot); }

void open_viewer() {
  erase_window(screen.current_window, 1);
  screen.current_window = window::log_viewer;
  erase_window(window::log_viewer, 1);
  draw_window(window::log_viewer);
  enter_directory(program.scheduler_dir);
  std::FILE* log = dos_fopen(log_file_name, "rb");
  load_log_window(log, log != nullptr ? log_records() : 0);
  show_labels();
  draw_list();
}

void leave_viewer() {
  close_log_window();
  enter_directory(screen.current_path);
  erase_window(window::log_viewer, 2);
}

void show_move(const WindowMove& move) {
  switch (move.redraw) {
    case ListRedraw::none:
      break;
    case ListRedraw::one_row:
      move_list_highlight(move.previous_row, move.previous_slot, log_window.list_row, log_window.list_slot);
      break;
    case ListRedraw::blank_and_list:
      clear_rect(list_area_left, list_area_top, list_area_right, list_area_bottom, 0);
      draw_list();
      break;
    case ListRedraw::list:
      draw_list();
      break;
  }
}

// F2: true when the log was made anew and the viewer has gone.
bool remake_log() {
  put_message(msg::remake_question, attr::red, question_pos);
  const int length = static_cast<int>(std::strlen(message_text(msg::remake_question)));
  const int answer = ask_yes_no(screen_pos(pos_row(question_pos), pos_column(question_pos) + length));
  if (answer != 'Y') {
    clear_cells(question_pos, attr::yellow, question_cells);
    return false;
  }
  // Help shown from the viewer returns to screen.current_path; the log is made where it belongs.
  // The new log replaces the old one whole, so the viewer's handle may stay
  // open until the remake is known to have worked.
  enter_directory(program.scheduler_dir);
  if (!create_run_log()) {
    clear_cells(question_pos, attr::yellow, question_cells);
    show_error_text(remake_failed_text);
    return false;
  }
  close_log_window();
  leave_viewer();
  return true;
}

}  // namespace

int view_run_log() {
  open_viewer();
  for (;;) {
    const int code = get_key(0);
    if (code == key::escape) {
      leave_viewer();
      return 1;
    }
    if (code != 0) {
      beep();
      continue;
    }
    switch (console_read_key()) {
      case key::up:
        show_move(window_up());
        break;
      case key::down:
        show_move(window_down());
        break;
      case key::home:
        show_move(window_home());
        break;
      case key::end:
        show_move(window_end());
        break;
      case key::f1:
        show_help(log_help_page);
        show_labels();
        draw_list();
        break;
      case key::f2:
        if (remake_log()) {
          return 1;
        }
        break;
      default:
        beep();
        break;
    }
  }
}
