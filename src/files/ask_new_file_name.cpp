#include "files/ask_new_file_name.h"

#include <cstring>

#include "editor/edit_buffer.h"
#include "editor/edit_field.h"
#include "editor/field_table.h"
#include "files/file_list.h"
#include "help/show_help.h"
#include "platform/dos/console.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"

namespace {

constexpr ScreenPos prompt_pos = screen_pos(19, 7);
constexpr ScreenPos entry_pos = screen_pos(19, 47);
constexpr int entry_cells = 9;
constexpr int name_length = 8;
constexpr int name_help_page = 25;
constexpr const char* schedule_extension = ".SKD";

void show_prompt() {
  put_message(msg::new_file_name_prompt, attr::yellow, prompt_pos);
  clear_cells(entry_pos, attr::reverse, entry_cells);
}

// The edited text, padded with blanks to 8 characters, then ".SKD".
void take_name() {
  zero_fill(screen.current_file_name, file_name_size - 1);
  const size_t length = strnlen(line_editor.edit_buffer, name_length);
  std::memcpy(screen.current_file_name, line_editor.edit_buffer, length);
  std::memset(screen.current_file_name + length, ' ', name_length - length);
  std::memcpy(screen.current_file_name + name_length, schedule_extension, std::strlen(schedule_extension) + 1);
}

}  // namespace

void redraw_name_prompt_after_help() {
  draw_file_list(chooser.chooser_index, chooser.chooser_count);
  put_message(msg::new_file_name_prompt, attr::yellow, prompt_pos);
}

int16_t ask_new_file_name() {
  show_prompt();
  for (;;) {
    const int key = get_key(0);
    if (key == key::escape) {
      hide_cursor();
      return 27;
    }
    if (key == 0) {
      if (console_read_key() == key::f1) {
        show_help(name_help_page);
        draw_file_list(chooser.chooser_index, chooser.chooser_count);
        show_prompt();
      }
      continue;  // other extended keys are ignored
    }
    if (accepts_key(key, KeyClass::any_character) == 0) {
      beep();
      continue;
    }
    screen.cursor_wanted = 1;
    zero_fill(line_editor.edit_buffer, edit_buffer_size);
    line_editor.edit_buffer[0] = static_cast<char>(to_upper(key));
    line_editor.raw_drawing = 0;
    if (edit_field(entry_pos, 0, name_length, name_length, KeyClass::any_character, redraw_name_prompt_after_help) ==
        edit_result::abandoned) {
      hide_cursor();
      return 27;
    }
    take_name();
    hide_cursor();
    return 1;
  }
}
