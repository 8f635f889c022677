#include "editor/edit_schedule.h"

#include "editor/editor_moves.h"
#include "editor/editor_question.h"
#include "editor/editor_save.h"
#include "editor/editor_state.h"
#include "editor/field_opening.h"
#include "editor/field_table.h"
#include "editor/line_operations.h"
#include "editor/schedule_lines.h"
#include "help/show_help.h"
#include "platform/dos/console.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

constexpr int escape_question_cells = 60;
constexpr int delete_question_cells = 25;
constexpr ScreenPos file_name_pos = screen_pos(2, 9);

// What a key leaves the editor to do.
enum class Outcome { stay, leave, start_schedule, start_over };

constexpr int leave_result = 1;
constexpr int start_schedule_result = 64;

void show_editor_window() {
  if (screen.current_window != window::editor) {
    erase_window(screen.current_window, 1);
    screen.current_window = window::editor;
    erase_window(window::editor, 1);
    draw_window(window::editor);
  }
  draw_schedule_lines(0, 0);
  screen.cursor_wanted = 0;
  show_edit_state(0);
}

Outcome escape_key() {
  if (editor.changes_made == 0 || answered_yes(msg::escape_question, attr::red)) {
    return Outcome::leave;  // unsaved changes are dropped
  }
  clear_question(escape_question_cells);
  return Outcome::stay;
}

Outcome delete_key() {
  if (answered_yes(msg::delete_question, attr::red)) {
    delete_line(editor.current_line);
    editor.changes_made = 1;
  }
  clear_question(delete_question_cells);
  apply_first_line_rule();
  return Outcome::stay;
}

// F5: the current file is forgotten, after an offer to save it, and the chooser runs.
Outcome change_files_key() {
  if (editor.changes_made != 0 && answered_yes(msg::save_question, attr::yellow)) {
    if (line_is_complete(editor.current_line) == 0 ||
        !save_edited_schedule(RunMarks::all_due, overwrite_changed_file)) {
      return Outcome::stay;
    }
  }
  set_current_file(nullptr);
  put_message(screen.current_file_name, attr::reverse, file_name_pos);
  return Outcome::start_over;
}

// F3 saves only what changed; F6 saves always, as the start reads the file.
Outcome save_key(bool always, Outcome after) {
  if (line_is_complete(editor.current_line) == 0) {
    return Outcome::stay;
  }
  if ((always || editor.changes_made != 0) && !save_edited_schedule(RunMarks::all_due, overwrite_changed_file)) {
    return Outcome::stay;
  }
  return after;
}

Outcome extended_key(int scan_code) {
  switch (scan_code) {
    case key::f1:
      show_help(field_table[editor.current_field].help_page);
      draw_schedule_lines(editor.current_line, editor.current_field);
      show_edit_state(0);
      return Outcome::stay;
    case key::f2:
      editor.edit_with_contents = 1;
      edit_current_field(0);
      return Outcome::stay;
    case key::f3:
      return save_key(false, Outcome::leave);
    case key::f4:
      return delete_key();
    case key::f5:
      return change_files_key();
    case key::f6:
      return save_key(true, Outcome::start_schedule);
    case key::up:
      make_move(EditorMove::up);
      return Outcome::stay;
    case key::down:
      make_move(EditorMove::down);
      return Outcome::stay;
    case key::home:
      make_move(EditorMove::home);
      return Outcome::stay;
    case key::end:
      make_move(EditorMove::end);
      return Outcome::stay;
    case key::left:
      make_move(EditorMove::left);
      return Outcome::stay;
    case key::right:
      make_move(EditorMove::right);
      return Outcome::stay;
    case key::page_up:
    case key::page_down:
      return Outcome::stay;  // silent
    default:
      beep();
      return Outcome::stay;
  }
}

Outcome ordinary_key(int key) {
  if (key == key::escape) {
    return escape_key();
  }
  const int typed = to_upper(key);
  if (accepts_key(typed, field_table[editor.current_field].key_class) != 0) {
    edit_current_field(typed);
  } else {
    beep();  // ENTER, TAB and Backspace open nothing
  }
  return Outcome::stay;
}

Outcome run_key_loop() {
  for (;;) {
    const int key = get_key(0);
    const Outcome outcome = key == 0 ? extended_key(console_read_key()) : ordinary_key(key);
    if (outcome != Outcome::stay) {
      return outcome;
    }
  }
}

}  // namespace

int edit_schedule(int16_t (*open_file)()) {
  for (;;) {
    editor = EditorState{};
    if (open_file() != 1) {
      erase_window(screen.current_window, 0);
      return 0;
    }
    // A freshly loaded table has no deletion waiting to be saved.
    schedule_table.lines_deleted = 0;
    drop_lines_from_first_empty();
    show_editor_window();
    const Outcome outcome = run_key_loop();
    erase_window(window::editor, 0);
    if (outcome == Outcome::leave) {
      return leave_result;
    }
    if (outcome == Outcome::start_schedule) {
      return start_schedule_result;
    }
  }
}
