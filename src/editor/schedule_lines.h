// The lines of the schedule table as the editor window shows them.
#pragma once

// Blanks rows 8 to 19 and draws the lines from line 0 down to the first empty
// one, the field at (line, field_number) highlighted; -1, -1 highlights nothing.
// Then the current line's program type and, in the editor window, the field's help.
void draw_schedule_lines(int line, int field_number);
// The key help of the field (0 to 3) in the help box.
void show_field_help(int field_number);
