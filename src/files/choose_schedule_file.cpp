#include "files/choose_schedule_file.h"

#include <cstdio>
#include <cstring>

#include "files/ask_new_file_name.h"
#include "files/check_schedule_file.h"
#include "files/file_list.h"
#include "files/open_schedule_file.h"
#include "help/show_help.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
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

constexpr ScreenPos no_files_pos = screen_pos(18, 7);
constexpr ScreenPos file_name_pos = screen_pos(2, 9);
constexpr ScreenPos create_key_help_pos = screen_pos(22, 6);
constexpr int create_key_help_cells = 26;
constexpr ScreenPos prompt_row_pos = screen_pos(19, 7);
constexpr int prompt_row_cells = 60;
constexpr int chooser_help_page = 20;

enum class Choice { stay, chosen };

// "F2 - Create new file" is no choice for START UP, which needs a file with lines.
void hide_create_key(WindowType caller) {
  if (caller == window::start_up) {
    clear_cells(create_key_help_pos, attr::reverse, create_key_help_cells);
  }
}

void show_current_file_name() { put_message(screen.current_file_name, attr::reverse, file_name_pos); }

// INT 21h AH=11h/12h over ????????.SKD of the default drive's current directory:
// the names in the order found, at most 70, into the slots of the list.
int16_t find_schedule_files() {
  uint8_t fcb[fcb_size] = {};
  std::memset(fcb + fcb_name, '?', 8);
  std::memcpy(fcb + fcb_extension, "SKD", 3);
  uint8_t found[fcb_search_result_size] = {};
  set_dta(found);
  int16_t count = 0;
  for (int16_t result = fcb_find_first(fcb); result == 0 && count < max_listed_files; result = fcb_find_next(fcb)) {
    std::memcpy(file_list_slot(count), found + fcb_name, file_name_characters);
    ++count;
  }
  set_dta(nullptr);  // DOS's own transfer area again, before this one goes out of scope
  return count;
}

// The arrows move one name on or back, or one row of seven; a move that would
// leave the list does nothing.
int16_t moved_index(int scan_code, int16_t index, int16_t count) {
  switch (scan_code) {
    case key::right:
      return index < count - 1 ? static_cast<int16_t>(index + 1) : index;
    case key::left:
      return index > 0 ? static_cast<int16_t>(index - 1) : index;
    case key::down:
      return index + files_per_row < count ? static_cast<int16_t>(index + files_per_row) : index;
    case key::up:
      return index - files_per_row >= 0 ? static_cast<int16_t>(index - files_per_row) : index;
    default:
      return index;
  }
}

// ENTER: the highlighted name with ".SKD", opened and checked; a refused file
// has had its message and the list stays.
Choice open_highlighted() {
  zero_fill(screen.current_file_name, file_name_size);
  std::memcpy(screen.current_file_name, file_list_slot(chooser.chooser_index), file_name_characters);
  std::memcpy(screen.current_file_name + file_name_characters, ".SKD", 5);
  std::FILE* stream = dos_fopen(screen.current_file_name, "rb");
  return check_schedule_file(stream) == 1 ? Choice::chosen : Choice::stay;
}

// F2: a new file, or an existing one typed by its name.
Choice create_from_list() {
  if (chooser.chooser_caller_window == window::start_up) {
    show_error(msg::file_must_exist);
  } else if (ask_new_file_name() != 27) {
    screen.no_file = 0;
    if (open_schedule_file() == 1) {
      show_current_file_name();
      return Choice::chosen;
    }
    screen.no_file = 1;
  }
  hide_cursor();
  clear_cells(prompt_row_pos, attr::yellow, prompt_row_cells);
  return Choice::stay;
}

// The key loop over the list; false after ESC.
bool choose_from_list() {
  for (;;) {
    const int key = get_key(0);
    if (key == key::escape) {
      return false;
    }
    if (key == key::enter) {
      if (open_highlighted() == Choice::chosen) {
        return true;
      }
      continue;
    }
    if (key != 0) {
      beep();
      continue;
    }
    const int scan_code = console_read_key();
    if (scan_code == key::f1) {
      show_help(chooser_help_page);
      hide_create_key(chooser.chooser_caller_window);
      draw_file_list(chooser.chooser_index, chooser.chooser_count);
    } else if (scan_code == key::f2) {
      if (create_from_list() == Choice::chosen) {
        return true;
      }
    } else {
      const int16_t index = moved_index(scan_code, chooser.chooser_index, chooser.chooser_count);
      if (index != chooser.chooser_index) {
        draw_file_name(chooser.chooser_index, attr::yellow);
        draw_file_name(index, attr::reverse);
        chooser.chooser_index = index;
      }
    }
  }
}

// No schedule file here: a new name until one is made current, then the editor's window.
int16_t create_first_file() {
  put_message(msg::no_schedule_files, attr::red, no_files_pos);
  for (;;) {
    if (ask_new_file_name() == 27) {
      erase_window(window::chooser, 0);
      return 27;
    }
    screen.no_file = 0;
    if (open_schedule_file() == 1) {
      break;
    }
    screen.no_file = 1;
  }
  show_current_file_name();
  screen.current_window = window::editor;
  erase_window(window::editor, 0);
  draw_window(window::editor);
  return 1;
}

}  // namespace

int16_t choose_schedule_file() {
  chooser.chooser_caller_window = screen.current_window;
  erase_window(screen.current_window, 1);
  screen.current_window = window::chooser;
  erase_window(window::chooser, 1);
  draw_window(window::chooser);
  hide_create_key(chooser.chooser_caller_window);

  clear_schedule_storage();
  chooser.chooser_index = 0;
  chooser.chooser_count = find_schedule_files();
  if (chooser.chooser_count == 0) {
    return create_first_file();
  }
  draw_file_list(chooser.chooser_index, chooser.chooser_count);
  if (!choose_from_list()) {
    return 27;
  }
  erase_window(window::chooser, 0);
  screen.current_window = chooser.chooser_caller_window;
  draw_window(screen.current_window);
  return 1;
}
