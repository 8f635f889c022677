// Saving the schedule from the editor.
#pragma once

#include <functional>

#include "schedule/schedule_file.h"

// Writes the lines to the current file in start order, doing with the run marks
// what the caller says (the editor's own save makes them all due); the table
// keeps the editor's order. A file that is no longer the one loaded (another
// program saved it, or it has gone) is written over only when
// overwrite_changed says so. False, the file left as it is, when it says no,
// and, once "ERROR IN CREATING FILE " has been shown, when the file could not
// be written. The file as saved becomes the one loaded.
bool save_edited_schedule(RunMarks run_marks, const std::function<bool()>& overwrite_changed);
// The editor's answer for a changed file: the user's, to a question at the
// editor's question place.
bool overwrite_changed_file();
