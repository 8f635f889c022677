// How the highlight of the schedule editor moves over lines and fields.
#pragma once

enum class EditorMove {
  up,         // one line up, same field
  down,       // one line down, same field, at most to the empty line
  home,       // line 0
  end,        // the empty line, or line 9 when all ten are in use
  left,       // the previous field, HOW OFTEN after COMMAND LINE
  right,      // the next field, COMMAND LINE after HOW OFTEN
  next_line,  // one line down, to COMMAND LINE
};

// Makes a move as a key (or the editor itself after an edit) asks for it. The
// moves between lines first check that the current line is complete; a line
// that is not stops them with message 63.
void make_move(EditorMove move);
// Puts the highlight on a field of a line and redraws the field left behind,
// the program type and the field's help; with editor.edit_with_contents set the new
// field is then opened for editing. The empty line has COMMAND LINE only.
void move_to_field(int line, int field_number);
