// Reading the current schedule file to show it as text.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Loads screen.current_file_name from the current directory into the schedule table.
// Empty when the file is a sound schedule; otherwise what is wrong with it,
// one problem a text line: a file that cannot be opened or is no schedule,
// a cut-off record, more than ten lines, a line the editor could not have written.
std::vector<std::string> load_sound_schedule();
// The same, each problem written to err under the file's name; true when the
// schedule is sound.
bool load_or_report(std::FILE* err);
