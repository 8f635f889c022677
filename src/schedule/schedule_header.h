// The header record that names a schedule file after itself.
#pragma once

#include <cstdio>

// Writes the 150 header bytes at the stream's position: the padded name and its
// NUL (13 bytes), 1Ah, zeros. True when all were written.
bool write_schedule_header(std::FILE* file, const char* padded_name);
// Creates the schedule file in the current directory, or truncates it to its
// header record: a new schedule holds no line. False when it cannot be written.
bool create_schedule_header_file(const char* padded_name);
// The format test: the first 13 bytes, as a NUL-terminated text, equal the
// padded name (case counts). A file copied under another name fails it.
bool schedule_header_matches(std::FILE* file, const char* padded_name);
