// Moving a schedule between its .SKD file and the schedule table.
#pragma once

#include <cstdint>

// Size of the file (padded name, current directory) in 150-byte records, a
// partial last record counting as a whole one; 0 when there is no such file.
int32_t schedule_file_records(const char* padded_name);
// Reads the schedule from the current directory into the schedule table: at
// most the first ten lines, the rest of the storage cleared. A file that cannot
// be read gives an empty table.
void load_schedule(const char* padded_name);
// Writes the table's lines, in line_order, over the file named by
// screen.current_file_name; after a deletion the file is cut back to its header first.
// A save from the editor window clears the run marks. The file is replaced
// whole, so it is always the old schedule or the new one. False when no file is
// chosen, the file is read-only or it could not be written: the file is then
// as it was, and the caller tells the user (save_failed_text).
bool save_schedule();

// What a caller shows when save_schedule fails.
constexpr char save_failed_text[] = "SCHEDULE NOT SAVED, THE FILE IS AS IT WAS ";
