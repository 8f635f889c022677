// The one-line editor of the schedule fields and of every text prompt.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "editor/field_table.h"

// Result of an edit.
namespace edit_result {
constexpr int16_t abandoned = 27;  // ESC; the buffer keeps the text, the caller drops it
constexpr int16_t stored = 9;      // editor window: ENTER or TAB and the field's check stored it
constexpr int16_t ended = 1;       // any other window: ENTER or TAB
}  // namespace edit_result

// Edits line_editor.edit_buffer in place, overwriting, at most max_length characters shown
// through a window of width cells that scrolls sideways. In the editor window
// start is the field's column and its row is editor.current_line + row_base; in any
// other window start is the field's position. The caller fills the buffer first:
// the typed key that opened the edit, or (editor.edit_with_contents) the field's text.
// F1 shows the keys help and then redraw_after_help, which draws again what the
// caller's window showed beside the prompt; without one the prompt has no help.
using HelpRedraw = void (*)();
int16_t edit_field(ScreenPos start, int row_base, int max_length, int width, KeyClass key_class,
                   HelpRedraw redraw_after_help);
