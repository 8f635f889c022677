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
// What a save does with the lines' run marks: a save from the editor makes every
// line due again, any other save keeps where the cycle stands.
enum class RunMarks { kept, all_due };

// Writes the table's lines, in line_order, over the file of the padded name
// (nullptr when no file is chosen); after a deletion the file is cut back to its
// header first. The file is replaced whole, so it is always the old schedule or
// the new one. False when no file is chosen, the file is read-only or it could
// not be written: the file is then as it was, and the caller tells the user
// (save_failed_text).
bool save_schedule(const char* padded_name, RunMarks run_marks);

// What a caller shows when save_schedule fails.
constexpr char save_failed_text[] = "SCHEDULE NOT SAVED, THE FILE IS AS IT WAS ";
