#include "screen/prompts.h"

#include <cstring>

#include "platform/dos/console.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/screen_output.h"
#include "screen/windows.h"

namespace {

constexpr ScreenPos error_pos = screen_pos(18, 7);
constexpr ScreenPos hit_enter_pos = screen_pos(19, 22);
constexpr ScreenPos notice_pos = screen_pos(13, 18);
constexpr ScreenPos command_type_pos = screen_pos(4, 5);
constexpr ScreenPos escape_message_pos = screen_pos(4, 36);
// Below the last row, where no cursor is seen.
constexpr ScreenPos off_screen_pos = screen_pos(26, 0);
constexpr int yes_code = 'Y';
constexpr int no_code = 'N';

ErrorReport error_report = nullptr;

// Waits silently for one ordinary key. An extended key's scan code is read and
// dropped, so a scan code equal to the wanted key cannot end the wait.
void wait_for(int wanted) {
  for (;;) {
    const int code = get_key(0);
    if (code == 0) {
      console_read_key();
    } else if (code == wanted) {
      return;
    }
  }
}

// Blanks every cell that put_message wrote for text at pos.
void blank_text(const char* text, ScreenPos pos) {
  int row = pos_row(pos);
  while (true) {
    const char* end = std::strchr(text, '\n');
    const size_t length = end == nullptr ? std::strlen(text) : static_cast<size_t>(end - text);
    clear_cells(screen_pos(row, pos_column(pos)), attr::cyan, static_cast<int>(length));
    if (end == nullptr) {
      return;
    }
    text = end + 1;
    ++row;
  }
}

}  // namespace

void show_error(MessageId id) { show_error_text(message_text(id)); }

void show_notice(MessageId id) {
  hide_cursor();
  put_message(id, attr::blinking_red, notice_pos);
  wait_for(key::enter);
  blank_text(message_text(id), notice_pos);
}

int ask_yes_no(ScreenPos answer_pos) {
  move_cursor(answer_pos);
  show_cursor();
  screen.cursor_wanted = 1;
  bool yes = false;
  for (;;) {
    const int code = get_key(answer_pos);
    if (code == 0) {
      const int scan = console_read_key();
      if ((scan == key::f1 || scan == key::f5) && screen.current_window == window::start_up) {
        screen.cursor_wanted = 0;
        return scan;
      }
      beep();
      continue;
    }
    // The accepted letters are whatever the table holds; the answer codes stay Y and N.
    const char* letters = message_text(msg::yes_no_letters);
    const size_t count = std::strlen(letters);
    const int answer = to_upper(code);
    if (count > 0 && answer == to_upper(static_cast<unsigned char>(letters[0]))) {
      yes = true;
      break;
    }
    if (count > 1 && answer == to_upper(static_cast<unsigned char>(letters[1]))) {
      break;
    }
    beep();
  }
  screen.cursor_wanted = 0;
  show_cursor();
  move_cursor(off_screen_pos);
  return yes ? yes_code : no_code;
}

void show_command_type(int type) {
  // Anything but 1-3 (a damaged line) shows as no type rather than an unrelated message.
  if (type >= 1 && type <= 3) {
    put_message(static_cast<MessageId>(msg::com_type + type - 1), attr::reverse, command_type_pos);
  } else {
    put_message("    ", attr::reverse, command_type_pos);
  }
}

void wait_escape_message(MessageId id) {
  put_message(id, attr::red, escape_message_pos);
  wait_for(key::escape);
}

void set_error_report(ErrorReport report) { error_report = report; }

void show_error_text(const char* text) {
  if (error_report != nullptr) {
    error_report(text);
    return;
  }
  hide_cursor();
  screen.cursor_wanted = 0;
  if (program.start_option != 0 || program.continuation_mode != 0) {
    // No full screen: report at the line below the prompt and carry on.
    put_message(msg::error_banner, attr::red, program.report_pos);
    put_message(text, attr::red, screen_pos(pos_row(program.report_pos) + 1, pos_column(program.report_pos)));
    show_cursor();
  } else {
    put_message(text, attr::red, error_pos);
    put_message(msg::hit_enter, attr::red, hit_enter_pos);
    wait_for(key::enter);
    blank_text(text, error_pos);
    blank_text(message_text(msg::hit_enter), hit_enter_pos);
  }
  screen.cursor_wanted = 1;
}
