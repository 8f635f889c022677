// Where the schedule editor stands and what it has done, for the whole run.
#pragma once

#include <cstdint>

struct EditorState {
  // Index into the schedule table and row offset of the editor window (row 8 + line).
  int16_t current_line = 0;
  // 0 COMMAND LINE, 1 START TIME, 2 START DATE, 3 HOW OFTEN.
  int16_t current_field = 0;
  // 1 once a check has stored a value or a deletion was confirmed.
  int16_t changes_made = 0;
  // 1: the next edit starts from the field's contents (F2), cursor on its first character.
  int16_t edit_with_contents = 0;
  // Set by the time check when a line becomes a continue line: START DATE and
  // HOW OFTEN, which it emptied, are to be drawn again.
  int16_t continuation_redraw = 0;
};
extern EditorState editor;
