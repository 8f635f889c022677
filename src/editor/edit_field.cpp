#include "editor/edit_field.h"

#include <cstring>

#include "editor/draw_field.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "help/show_help.h"
#include "platform/dos/console.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/windows.h"

namespace {

constexpr int editing_help_page = 22;
// START DATE and HOW OFTEN from the START TIME column.
constexpr int date_offset = 11;
constexpr int how_often_offset = 30;

// One open edit: the cursor in the text and on the screen, and the first
// character shown.
struct Edit {
  int row = 0;
  int start = 0;  // column of the field's first cell
  int max_length = 0;
  int width = 0;
  KeyClass key_class = KeyClass::any_character;
  bool cell_drawing = false;
  HelpRedraw redraw_after_help = nullptr;
  int index = 0;
  int cursor = 0;  // screen column
  int scroll = 0;

  ScreenPos start_pos() const { return screen_pos(row, start); }
  void to_start() {
    index = 0;
    scroll = 0;
    cursor = start;
  }
  void blank_field() const {
    hide_cursor();
    clear_cells(start_pos(), attr::reverse, width + 1);
  }
};

int text_length() { return static_cast<int>(std::strlen(line_editor.edit_buffer)); }

void remove_at(int index) {
  const int length = text_length();
  if (index < 0 || index >= length) {
    return;
  }
  std::memmove(line_editor.edit_buffer + index, line_editor.edit_buffer + index + 1,
               static_cast<size_t>(length - index));
}

void remove_trailing_blanks() {
  for (int length = text_length(); length > 0 && line_editor.edit_buffer[length - 1] == ' '; --length) {
    line_editor.edit_buffer[length - 1] = '\0';
  }
}

// Keeps the cursor inside the window by one step of scrolling.
void follow_cursor(Edit& edit) {
  if (edit.cursor > edit.start + edit.width) {
    --edit.cursor;
    ++edit.scroll;
  } else if (edit.cursor < edit.start) {
    ++edit.cursor;
    --edit.scroll;
  }
}

void draw_text(const Edit& edit) {
  hide_cursor();
  const char* shown = line_editor.edit_buffer + edit.scroll;
  if (edit.cell_drawing) {
    put_text_cells(shown, edit.start_pos(), edit.width, attr::reverse, 0);
  } else {
    put_message(shown, attr::reverse, edit.start_pos());
  }
}

int read_key(const Edit& edit) {
  const ScreenPos cursor_pos = screen_pos(edit.row, edit.cursor);
  show_cursor();
  move_cursor(cursor_pos);
  const int key = to_upper(get_key(cursor_pos));
  show_cursor();
  move_cursor(cursor_pos);
  return key;
}

// F1 while editing: the keys help, then the caller's window as it was.
void show_editing_help(const Edit& edit) {
  if (edit.redraw_after_help == nullptr) {
    return;
  }
  screen.cursor_wanted = 0;
  show_help(editing_help_page);
  screen.cursor_wanted = 1;
  draw_window(screen.current_window);
  edit.redraw_after_help();
  // The field is shown with the text being edited only, not what lay under it.
  clear_cells(edit.start_pos(), attr::reverse, edit.width + 1);
}

void move_to_end(Edit& edit) {
  const int length = text_length();
  edit.index = length;
  if (length <= edit.width) {
    edit.scroll = 0;
    edit.cursor = edit.start + length;
  } else {
    edit.scroll = length - edit.width;
    edit.cursor = edit.start + edit.width;
  }
}

void act_on_extended(Edit& edit, int scan_code) {
  switch (scan_code) {
    case key::f1:
      show_editing_help(edit);
      break;
    case key::home:
      edit.to_start();
      break;
    case key::end:
      move_to_end(edit);
      break;
    case key::left:
      if (edit.index > 0) {
        --edit.index;
        --edit.cursor;
      }
      break;
    case key::right:
      if (edit.index < text_length()) {
        ++edit.index;
        ++edit.cursor;
      }
      break;
    case key::del:
      remove_at(edit.index);
      edit.blank_field();
      break;
    default:
      break;  // other extended keys are ignored without a bell
  }
}

// Overwrites: there is no insert mode. Past the maximum length keys are dropped silently.
void type_key(Edit& edit, int key) {
  if (accepts_key(key, edit.key_class) == 0) {
    beep();
    return;
  }
  if (edit.index >= edit.max_length) {
    return;
  }
  const bool at_end = edit.index >= text_length();
  line_editor.edit_buffer[edit.index] = static_cast<char>(key);
  if (at_end) {
    line_editor.edit_buffer[edit.index + 1] = '\0';
  }
  ++edit.index;
  ++edit.cursor;
}

// ENTER or TAB in the editor window: the field's check decides. True when the edit ends.
bool check_field(Edit& edit) {
  editor.continuation_redraw = 0;
  const int16_t result = field_table[editor.current_field].check();
  if (result == 0 || result == 1) {
    screen.cursor_wanted = 0;
    draw_field(editor.current_field, editor.current_line, attr::reverse, edit.start_pos(), 1);
    if (editor.continuation_redraw != 0) {
      draw_field(field::start_date, editor.current_line, attr::yellow, screen_pos(edit.row, edit.start + date_offset),
                 1);
      draw_field(field::how_often, editor.current_line, attr::yellow,
                 screen_pos(edit.row, edit.start + how_often_offset), 1);
      editor.continuation_redraw = 0;
    }
    return true;
  }
  if (result != 2) {
    show_error(result);
  }
  edit.to_start();
  return false;
}

}  // namespace

int16_t edit_field(ScreenPos start, int row_base, int max_length, int width, KeyClass key_class,
                   HelpRedraw redraw_after_help) {
  const bool in_editor = screen.current_window == window::editor;
  Edit edit;
  edit.row = in_editor ? editor.current_line + row_base : pos_row(start);
  edit.start = in_editor ? start : pos_column(start);
  edit.max_length = max_length < edit_text_max_length ? max_length : edit_text_max_length;
  edit.width = width;
  edit.key_class = key_class;
  edit.redraw_after_help = redraw_after_help;
  edit.cell_drawing = line_editor.raw_drawing != 0 || (in_editor && editor.current_field == field::command);
  edit.index = editor.edit_with_contents != 0 ? 0 : 1;
  edit.cursor = edit.start + edit.index;
  // The buffer may hold a text the caller built; the cursor stays inside it.
  if (edit.index > text_length()) {
    edit.index = text_length();
    edit.cursor = edit.start + edit.index;
  }

  for (;;) {
    follow_cursor(edit);
    draw_text(edit);
    const int key = read_key(edit);
    if (key == key::escape) {
      screen.cursor_wanted = 0;
      return edit_result::abandoned;
    }
    if (key == key::enter || key == key::tab) {
      remove_trailing_blanks();
      if (!in_editor) {
        return edit_result::ended;
      }
      if (check_field(edit)) {
        return edit_result::stored;
      }
    } else if (key == key::backspace) {
      if (edit.index > 0) {
        remove_at(edit.index - 1);
        --edit.index;
        --edit.cursor;
      }
      edit.blank_field();
    } else if (key == 0) {
      act_on_extended(edit, console_read_key());
    } else {
      type_key(edit, key);
    }
  }
}
