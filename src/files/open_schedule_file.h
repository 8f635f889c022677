// Making a schedule file current: the file that is named, a new one, or one
// chosen from the list.
#pragma once

#include <cstdint>

// Loads the current schedule file into the schedule table, creating it when it
// does not exist yet, or runs the chooser when no file is named or the named one
// is refused. 1 a file is current and loaded, 0 failed, 27 the chooser was left
// with ESC.
int16_t open_schedule_file();
// Writes screen.current_file_name anew as a schedule of no line (its header record
// alone): 1, or 0 after "ERROR IN CREATING FILE ", with no file current then.
int16_t create_schedule_file();
