// Saving the schedule from the editor.
#pragma once

#include "schedule/schedule_file.h"

// Writes the lines to the current file in start order, doing with the run marks
// what the caller says (the editor's own save makes them all due); the table
// keeps the editor's order. False, once "ERROR IN CREATING FILE " has been
// shown, when the file could not be written.
bool save_edited_schedule(RunMarks run_marks);
