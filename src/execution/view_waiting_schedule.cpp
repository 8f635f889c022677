#include <cstring>

#include "common/types.h"
#include "execution/resident.h"
#include "execution/start_schedule.h"
#include "help/show_help.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/writer_lock.h"
#include "runlog/list_lines.h"
#include "runlog/run_log.h"
#include "schedule/schedule_file.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

constexpr ScreenPos message_pos = screen_pos(18, 7);
constexpr ScreenPos file_name_pos = screen_pos(2, 9);
constexpr int waiting_help_page = 17;

int leave() {
  enter_directory(screen.current_path);
  show_current_path(screen.current_path);
  erase_window(window::waiting_view, 2);
  return 1;
}

// Nothing waits: the message until ESC; keys are read without the clock line.
int show_nothing_waiting() {
  for (;;) {
    put_message(msg::nothing_waiting, attr::yellow, message_pos);
    for (;;) {
      const int code = console_read_key();
      if (code == key::escape) {
        erase_window(window::waiting_view, 2);
        return 1;
      }
      if (code == 0 && console_read_key() == key::f1) {
        break;
      }
    }
    show_help(waiting_help_page);
  }
}

// The waiting schedule from its own directory, screen.current_file_name untouched;
// false, with the reason shown, when it cannot be reached.
bool load_waiting_schedule(const WaitingRequest& waiting, char (&padded_name)[file_name_size]) {
  if (!enter_directory(waiting.directory)) {
    show_notice(msg::bad_pathname);
    return false;
  }
  std::memcpy(padded_name, waiting.base_name, 8);
  std::memcpy(padded_name + 8, ".SKD", 5);
  std::FILE* file = dos_fopen(padded_name, "rb");
  if (file == nullptr) {
    show_error(msg::error_in_opening_file);
    return false;
  }
  std::fclose(file);
  load_schedule(padded_name);
  return true;
}

// F2: true when the user cancelled the waiting request.
bool cancel_confirmed() {
  put_message(msg::cancel_question, attr::yellow, message_pos);
  const int length = static_cast<int>(std::strlen(message_text(msg::cancel_question)));
  if (ask_yes_no(screen_pos(pos_row(message_pos), pos_column(message_pos) + length)) != 'Y') {
    clear_cells(message_pos, attr::yellow, length);
    return false;
  }
  // A request that ended while the question stood is no longer ours to mark.
  const WriterLock writer;
  if (pending_flag() != 0) {
    clear_pending_flag();
    write_run_log(LogStatus::cancelled);
  }
  return true;
}

}  // namespace

int view_waiting_schedule() {
  erase_window(screen.current_window, 1);
  screen.current_window = window::waiting_view;
  erase_window(window::waiting_view, 1);
  draw_window(window::waiting_view);
  if (pending_flag() == 0) {
    return show_nothing_waiting();
  }
  const WaitingRequest waiting = read_waiting_request();
  char padded_name[file_name_size] = {};
  if (!load_waiting_schedule(waiting, padded_name)) {
    return leave();
  }
  const int line = waiting.line_byte - 1;
  put_message(padded_name, attr::reverse, file_name_pos);
  show_current_path(waiting.directory);
  draw_list_lines(0, line, line);
  for (;;) {
    const int code = get_key(0);
    if (code == key::escape) {
      return leave();
    }
    if (code != 0) {
      beep();
      continue;
    }
    switch (console_read_key()) {
      case key::f2:
        if (cancel_confirmed()) {
          return leave();
        }
        break;
      case key::f1:
        show_help(waiting_help_page);
        draw_list_lines(0, line, line);
        break;
      default:
        beep();
        break;
    }
  }
}
