#include "files/change_path.h"

#include <string>

#include "editor/edit_buffer.h"
#include "editor/edit_field.h"
#include "editor/field_table.h"
#include "files/path_prompt.h"
#include "help/show_help.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

constexpr int path_help_page = 19;
constexpr ScreenPos path_field_pos = screen_pos(12, 18);
constexpr int path_max_length = 64;
constexpr ScreenPos key_help_pos = screen_pos(21, 14);
constexpr int key_help_width = 45;

void back_to_prompt() {
  blank_path_field(path_field_pos);
  draw_help_box(msg::path_key_help, key_help_pos, key_help_width);
}

// Edits a path that the key began; true once it is the current directory.
bool take_new_path(int first_key) {
  put_message(msg::text_editing_keys, attr::reverse, key_help_pos);
  if (edit_path_text(path_field_pos, path_max_length, first_key, redraw_path_prompt_after_help) ==
      edit_result::abandoned) {
    back_to_prompt();
    return false;
  }
  // A drive letter names that drive's directory, which DOS changes without making it current.
  const std::string path = with_current_drive(line_editor.edit_buffer);
  if (change_directory(path.c_str()) != 0) {
    show_notice(msg::bad_pathname);
    back_to_prompt();
    return false;
  }
  screen.cursor_wanted = 0;
  select_drive(static_cast<int16_t>(path[0] - 'A'));
  read_current_path(0);
  return true;
}

}  // namespace

void redraw_path_prompt_after_help() { put_message(msg::text_editing_keys, attr::reverse, key_help_pos); }

int change_current_path() {
  erase_window(screen.current_window, 1);
  erase_window(window::credit_box, 2);
  screen.current_window = window::change_path;
  erase_window(window::change_path, 1);
  draw_window(window::change_path);
  blank_path_field(path_field_pos);
  for (;;) {
    screen.cursor_wanted = 0;
    const int key = get_key(0);
    if (key == key::escape) {
      break;
    }
    if (key == 0) {
      if (console_read_key() == key::f1) {
        show_help(path_help_page);
        blank_path_field(path_field_pos);
      } else {
        beep();
      }
    } else if (accepts_key(key, KeyClass::any_character) == 0) {
      beep();
    } else if (take_new_path(key)) {
      break;
    }
  }
  hide_cursor();
  erase_window(window::change_path, 2);
  return 1;
}
