// Saving the schedule from the editor.
#pragma once

// Writes the lines to the current file in start order, run marks cleared; the
// table keeps the editor's order. False, once "ERROR IN CREATING FILE " has been
// shown, when the file could not be written.
bool save_edited_schedule();
