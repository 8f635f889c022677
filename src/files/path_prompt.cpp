#include "files/path_prompt.h"

#include "editor/edit_buffer.h"
#include "editor/edit_field.h"
#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"

namespace {

constexpr int path_field_cells = 40;
constexpr int path_visible_width = 39;

}  // namespace

std::string with_current_drive(const char* text) {
  std::string path = text;
  if (path.size() < 2 || path[1] != ':') {
    path.insert(0, {static_cast<char>('A' + screen.current_drive), ':'});
  }
  return path;
}

void blank_path_field(ScreenPos pos) { clear_cells(pos, attr::reverse, path_field_cells); }

int16_t edit_path_text(ScreenPos pos, int max_length, int first_key, HelpRedraw redraw_after_help) {
  blank_path_field(pos);
  zero_fill(line_editor.edit_buffer, edit_buffer_size);
  line_editor.edit_buffer[0] = static_cast<char>(to_upper(first_key));
  // The paths are longer than the field, so they are drawn cell by cell.
  line_editor.raw_drawing = 1;
  editor.edit_with_contents = 0;
  screen.cursor_wanted = 1;
  return edit_field(pos, 0, max_length, path_visible_width, KeyClass::any_character, redraw_after_help);
}
