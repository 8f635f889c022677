#pragma once

#include <cstdint>

// The EDIT .SKD FILE action: 0 no file made current, 1 after ESC or F3, 64 after F6.
// open_file makes a file current and loads it, at the start and after F5: the
// chooser's open_schedule_file, which lies above the editor because the chooser
// edits names with the editor's prompt (1 loaded, anything else no file).
int edit_schedule(int16_t (*open_file)());
