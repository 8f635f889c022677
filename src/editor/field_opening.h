// Opening a field of the schedule editor for editing.
#pragma once

// Edits the current field of the current line: from the key that was typed, or,
// with editor.edit_with_contents set, from the field's present contents. A value that
// its check stored moves the editor on by itself: to the next field, after
// HOW OFTEN down a line, after a "C" start time to the next line's command. ESC
// puts the stored value back on the screen.
void edit_current_field(int key);
// The editor window after the keys help of F1 while a field is open.
void redraw_editor_after_help();
