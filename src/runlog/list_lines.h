// The list rows shared by the log viewer and the view of the waiting schedule:
// ten entries (or schedule lines) of the storage from row 8 on, one highlighted.
#pragma once

#include <cstdint>

#include "common/types.h"

// Rows 0 to 9 from first_slot, as long as a slot holds a command; the
// highlighted_row (outside 0 to 9: none) in reverse video across the window.
// Then the program type of type_slot at (4, 5) and, in the log viewer, the
// current line's number.
void draw_list_lines(int first_slot, int highlighted_row, int type_slot);
// A one-row move: the old row drawn plainly, the new one highlighted, the
// new entry's program type and the current line's number.
void move_list_highlight(int old_row, int old_slot, int new_row, int new_slot);
// A number left-aligned in decimal, in yellow, over five cells blanked first.
// It takes at most four of them, so a blank always follows; a larger one is
// shown in thousands (K), millions (M) or milliards (G).
void show_number(ScreenPos pos, int32_t value);
