#include "editor/edit_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "editor_fixture.h"
#include "files/ask_new_file_name.h"
#include "files/change_path.h"
#include "files/file_list.h"
#include "platform/dos/video.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/screen_output.h"
#include "screen/windows.h"

namespace {

// A scripted key: an ordinary character, or 0 and a scan code.
struct Key {
  uint8_t code = 0;
  bool extended = false;
};
constexpr Key ext(uint8_t scan_code) { return {scan_code, true}; }
const Key home = ext(key::home);
const Key end = ext(key::end);
const Key left = ext(key::left);
const Key right = ext(key::right);
const Key del = ext(key::del);
const Key backspace{key::backspace};

void push_keys(FakeHost& host, const std::vector<Key>& keys) {
  for (const Key& k : keys) {
    if (k.extended) {
      host.push_extended(k.code);
    } else {
      host.push_key(k.code);
    }
  }
}

std::vector<Key> repeat(const Key& k, int count) { return std::vector<Key>(static_cast<size_t>(count), k); }

std::vector<Key> operator+(std::vector<Key> first, const std::vector<Key>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::string letters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += static_cast<char>('A' + i % 26);
  }
  return text;
}

std::string blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

using EditFieldTest = EditorTest;

struct EditCase {
  const char* label;
  int16_t field_number;
  std::string contents;  // with contents (F2); empty: opened by the first typed key
  std::string typed;
  std::vector<Key> keys;  // after the typed keys, before ESC
  std::string text;       // the buffer afterwards
  int bells;
};

TEST_F(EditFieldTest, KeysChangeTheTextInPlace) {
  const EditCase cases[] = {
      {"the 129th character is dropped silently", field::command, "", letters(129), {}, letters(128), 0},
      {"a time takes 7 characters", field::start_time, "", "12:15AP9", {}, "12:15AP", 0},
      {"a date takes 8 characters", field::start_date, "", "12-25-891", {}, "12-25-89", 0},
      {"how often takes 2 characters", field::how_often, "", "123", {}, "12", 0},
      {"typing in the middle overwrites", field::command, "ABCDEF", "", {right, right, {'x'}, {'y'}}, "ABXYEF", 0},
      {"typing past the end adds", field::command, "AB", "", {end, {'c'}}, "ABC", 0},
      {"letters become upper case", field::command, "", "Dir /w", {}, "DIR /W", 0},
      {"Del removes the character under the cursor", field::command, "ABC", "", {right, del}, "AC", 0},
      {"Del at the end does nothing", field::command, "ABC", "", {end, del}, "ABC", 0},
      {"Right at the end does nothing", field::command, "ABC", "", {end, right, {'D'}}, "ABCD", 0},
      {"Backspace removes the character before the cursor", field::command, "ABC", "", {end, left, backspace}, "AC", 0},
      {"Backspace at the start does nothing", field::command, "ABC", "", {backspace}, "ABC", 0},
      {"Left at the start stays", field::command, "ABC", "", {left, {'X'}}, "XBC", 0},
      {"Home goes back to the first character", field::command, "ABC", "", {end, home, {'Z'}}, "ZBC", 0},
      {"a key of another class beeps", field::start_time, "", "9X:05", {}, "9:05", 1},
      {"a letter outside the date class beeps", field::start_date, "", "1A/2", {}, "1/2", 1},
      {"other extended keys are ignored silently",
       field::command,
       "AB",
       "",
       {ext(key::f3), ext(key::page_up)},
       "AB",
       0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    if (c.contents.empty()) {
      open_field(c.field_number, 0, c.typed);
    } else {
      open_with_contents(c.field_number, 0, c.contents);
    }
    push_keys(host, c.keys);
    host.push_key(key::escape);
    EXPECT_EQ(run_edit(), edit_result::abandoned);
    EXPECT_EQ(std::string(line_editor.edit_buffer), c.text);
    EXPECT_EQ(line_editor.edit_buffer[edit_buffer_size - 1], '\0');
    EXPECT_EQ(host.bell_count, c.bells);
    EXPECT_EQ(host.keys_left(), 0u);
  }
}

struct ScrollCase {
  const char* label;
  std::vector<Key> keys;
  int first_shown;  // index of the character in the first cell
  int cursor_column;
};

TEST_F(EditFieldTest, TheCommandWindowScrollsSideways) {
  const std::string text = letters(50);
  const int start = field_screen_column(field::command);
  const ScrollCase cases[] = {
      {"opened", {}, 0, start},
      {"End shows the last 30 with the cursor after them", {end}, 20, start + 30},
      {"Home shows the first 30 again", {end, home}, 0, start},
      {"Left inside the window moves the cursor only", {end, left, left}, 20, start + 28},
      {"Left from the first cell scrolls back one", std::vector<Key>{end} + repeat(left, 31), 19, start},
      {"Right inside the window moves the cursor only", repeat(right, 30), 0, start + 30},
      {"Right past the window scrolls on one", repeat(right, 31), 1, start + 30},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    open_with_contents(field::command, 0, text);
    push_keys(host, c.keys);
    host.push_key(key::escape);
    run_edit();
    EXPECT_EQ(screen_text(8, start, 30), text.substr(static_cast<size_t>(c.first_shown), 30));
    EXPECT_TRUE(screen_attributes_are(8, start, 30, attr::reverse));
    EXPECT_EQ(video_screen().cursor_row, 8);
    EXPECT_EQ(video_screen().cursor_column, c.cursor_column);
  }
}

TEST_F(EditFieldTest, TypingPastTheWindowScrollsAndShortenedTextsAreBlanked) {
  open_field(field::command, 2, letters(32));
  host.push_key(key::escape);
  run_edit();
  const int start = field_screen_column(field::command);
  EXPECT_EQ(screen_text(10, start, 30), letters(32).substr(2, 30));
  EXPECT_EQ(video_screen().cursor_column, start + 30);

  open_with_contents(field::start_time, 2, "12:15A");
  push_keys(host, {ext(key::end), backspace, backspace, {key::escape}});
  run_edit();
  const int time_start = field_screen_column(field::start_time);
  EXPECT_EQ(screen_text(10, time_start, 8), "12:1" + blanks(4));
  EXPECT_TRUE(screen_attributes_are(10, time_start, 8, attr::reverse));
}

TEST_F(EditFieldTest, EscapeLeavesTheLineAndTheCursorWish) {
  put_line(0, "C:\\UTIL\\BACKUP", " 9:05A", "01-02-27", "D");
  const ScheduleRecord before = schedule_table.lines[0];
  open_field(field::command, 0, "XYZ");
  host.push_key(key::escape);
  EXPECT_EQ(run_edit(), edit_result::abandoned);
  EXPECT_EQ(screen.cursor_wanted, 0);
  EXPECT_EQ(std::memcmp(&schedule_table.lines[0], &before, sizeof before), 0);
  EXPECT_EQ(editor.changes_made, 0);
}

TEST_F(EditFieldTest, OutsideTheEditorEnterAndTabEndWithoutACheck) {
  for (const uint8_t ending : {uint8_t{key::enter}, uint8_t{key::tab}}) {
    SCOPED_TRACE(static_cast<int>(ending));
    SetUp();
    screen.current_window = window::chooser;
    zero_fill(line_editor.edit_buffer, edit_buffer_size);
    line_editor.edit_buffer[0] = 'P';
    host.push_text("ay  ");
    host.push_key(ending);
    EXPECT_EQ(edit_field(screen_pos(19, 47), 0, 8, 8, KeyClass::any_character, nullptr), edit_result::ended);
    EXPECT_EQ(std::string(line_editor.edit_buffer), "PAY");
    EXPECT_EQ(schedule_table.line_count, 0);
    EXPECT_EQ(schedule_table.lines[0].command_text[0], '\0');
    EXPECT_EQ(editor.changes_made, 0);
  }
}

TEST_F(EditFieldTest, RawDrawingCutsALongPathToItsWidth) {
  screen.current_window = window::change_path;
  line_editor.raw_drawing = 1;
  line_editor.edit_buffer[0] = 'C';
  host.push_text(":\\" + letters(45));
  host.push_key(key::enter);
  EXPECT_EQ(edit_field(screen_pos(12, 18), 0, 64, 39, KeyClass::any_character, nullptr), edit_result::ended);
  // 48 characters through a window of 39 cells: the last 39, then the cursor cell.
  const std::string text = "C:\\" + letters(45);
  EXPECT_EQ(std::string(line_editor.edit_buffer), text);
  EXPECT_EQ(screen_text(12, 18, 39), text.substr(9, 39));
  EXPECT_EQ(screen_attribute(12, 57), 7);  // nothing beyond the window's cells
}

TEST_F(EditFieldTest, HelpRestoresTheEditorWindow) {
  put_line(0, "C:\\UTIL\\BACKUP", " 9:05A", "01-02-27", "D");
  draw_window(window::editor);
  // A new command on the empty line 1: the field shows only what is typed.
  open_field(field::command, 1, "NEW");
  push_keys(host, {ext(key::f1), {key::escape}, {key::escape}});
  run_edit();
  EXPECT_EQ(screen_text(4, 36, 11), "    EDIT   ");
  EXPECT_EQ(screen_text(8, 6, 14), "C:\\UTIL\\BACKUP");
  EXPECT_EQ(screen_text(19, 7, 17), "EDITING          ");
  EXPECT_EQ(screen_text(21, 5, 40), " <ENTER> - End edit <ESC> - Abort edit  ");
  EXPECT_EQ(screen_text(9, 6, 31), "NEW" + blanks(28));
  EXPECT_TRUE(screen_attributes_are(9, 6, 31, attr::reverse));
  EXPECT_EQ(screen.cursor_wanted, 0);  // ESC of the edit
  EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(EditFieldTest, HelpRestoresTheNewNamePromptAndThePathPrompt) {
  screen.current_window = window::chooser;
  std::memcpy(file_list_slot(0), "PAY     ", 8);
  std::memcpy(file_list_slot(1), "WEEK    ", 8);
  chooser.chooser_count = 2;
  chooser.chooser_index = 1;
  draw_window(window::chooser);
  line_editor.edit_buffer[0] = 'N';
  push_keys(host, {ext(key::f1), {key::escape}, {'E'}, {'W'}, {key::enter}});
  EXPECT_EQ(edit_field(screen_pos(19, 47), 0, 8, 8, KeyClass::any_character, redraw_name_prompt_after_help),
            edit_result::ended);
  EXPECT_EQ(std::string(line_editor.edit_buffer), "NEW");
  EXPECT_EQ(screen_text(8, 7, 8), "PAY     ");
  EXPECT_EQ(screen_attribute(8, 17), attr::reverse);
  EXPECT_EQ(screen_text(19, 7, 38), "ENTER NAME OF FILE YOU WISH TO CREATE:");
  EXPECT_EQ(screen_text(19, 47, 9), "NEW      ");
  EXPECT_TRUE(screen_attributes_are(19, 47, 9, attr::reverse));

  SetUp();
  screen.current_window = window::change_path;
  line_editor.raw_drawing = 1;
  draw_window(window::change_path);
  line_editor.edit_buffer[0] = '\\';
  push_keys(host, {{'U'}, ext(key::f1), {key::escape}, {key::enter}});
  EXPECT_EQ(edit_field(screen_pos(12, 18), 0, 64, 39, KeyClass::any_character, redraw_path_prompt_after_help),
            edit_result::ended);
  EXPECT_EQ(screen_text(21, 14, 17), " <ENTER> - Done  ");
  EXPECT_EQ(screen_text(12, 18, 40), "\\U" + blanks(38));
  EXPECT_TRUE(screen_attributes_are(12, 18, 40, attr::reverse));
  EXPECT_EQ(screen_text(9, 24, 26), "     CHANGE PATHNAME      ");
}

// The installation's directory prompt gives no redraw: it has no help.
TEST_F(EditFieldTest, HelpDoesNothingInTheInstallationWindow) {
  screen.current_window = window::installation;
  line_editor.raw_drawing = 1;
  line_editor.edit_buffer[0] = 'C';
  // Were help shown, it would wait for ESC and swallow the letter and ENTER.
  push_keys(host, {ext(key::f1), {':'}, {key::enter}});
  EXPECT_EQ(edit_field(screen_pos(10, 35), 0, 64, 39, KeyClass::any_character, nullptr), edit_result::ended);
  EXPECT_EQ(std::string(line_editor.edit_buffer), "C:");
  EXPECT_EQ(screen_text(4, 35, 1), " ");
  EXPECT_EQ(host.bell_count, 0);
}

}  // namespace
