#include "files/open_schedule_file.h"

#include <cstdio>
#include <cstring>

#include "files/check_schedule_file.h"
#include "files/choose_schedule_file.h"
#include "files/file_list.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "schedule/loaded_file.h"
#include "schedule/schedule_header.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

constexpr ScreenPos message_pos = screen_pos(18, 7);
constexpr ScreenPos creation_hit_enter_pos = screen_pos(18, 31);
constexpr int creating_blanked_before = 50;
constexpr int creating_blanked_after = 15;

void wait_for_enter() {
  for (;;) {
    const int key = get_key(0);
    if (key == 0) {
      console_read_key();
    } else if (key == key::enter) {
      return;
    }
  }
}

int16_t create_named_file() {
  clear_cells(message_pos, attr::cyan, creating_blanked_before);
  put_message(msg::creating_file, attr::blinking_yellow, message_pos);
  schedule_table.line_count = 0;
  if (create_schedule_file() == 0) {
    return 0;
  }
  clear_schedule_storage();
  clear_cells(message_pos, attr::cyan, creating_blanked_after);
  return 1;
}

}  // namespace

int16_t create_schedule_file() {
  // A name DOS cannot hold (a blank, a wildcard, a second dot) is refused by the open.
  if (create_schedule_header_file(screen.current_file_name)) {
    remember_loaded_file(screen.current_file_name);
    return 1;
  }
  put_message(msg::creation_failed, attr::yellow, message_pos);
  put_message(msg::hit_enter, attr::yellow, creation_hit_enter_pos);
  wait_for_enter();
  clear_cells(message_pos, attr::cyan, creating_blanked_before);
  // No file rather than a blanked name: with the name kept as current, every
  // later entry into the editor would try the same creation again and never
  // reach the chooser.
  set_current_file(nullptr);
  return 0;
}

int16_t open_schedule_file() {
  if (screen.no_file != 0) {
    return choose_schedule_file();
  }
  std::FILE* stream = dos_fopen(screen.current_file_name, "rb");
  // Only a file that does not exist is created: one that exists but cannot be
  // read is reported by the check, not truncated.
  if (stream == nullptr && get_file_attributes(screen.current_file_name) == -1) {
    return create_named_file();
  }
  const WindowType saved_caller = chooser.chooser_caller_window;
  chooser.chooser_caller_window = screen.current_window;
  const int16_t checked = check_schedule_file(stream);
  chooser.chooser_caller_window = saved_caller;
  if (checked == 1) {
    return 1;
  }
  if (screen.current_window == window::chooser) {
    return 0;
  }
  return choose_schedule_file();
}
