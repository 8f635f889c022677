// Whether an opened schedule file may be used: it must exist, must not be
// read-only, must carry its own name in its header and, for START UP, hold a line.
#pragma once

#include <cstdint>
#include <cstdio>

#include "screen/messages.h"
#include "screen/windows.h"

// The window that was on screen when the chooser (or the open) was entered.
extern WindowType chooser_caller_window;

// Takes the stream just opened on current_file_name (nullptr when the open
// failed) and closes it. 1: loaded into the schedule table; 0: refused, with
// no_file set and the name "   NO FILE  "; 2: a file without lines, refused for
// START UP. Each refusal is shown through show_error.
int16_t check_schedule_file(std::FILE* stream);

// The message that refuses a read-only schedule: its read-only mark, or a
// directory that cannot be written (every save writes the file anew).
MessageId read_only_message(const char* dos_path);
