// The prompt for the name of a new schedule file.
#pragma once

#include <cstdint>

// Asks at row 19 of the chooser for a base name of up to 8 characters: 1 with
// screen.current_file_name set to the name padded to 8, then ".SKD"; 27 after ESC. The
// name is not checked: one that cannot be created is refused when it is created.
int16_t ask_new_file_name();
// The chooser after the keys help of F1 while the name is typed.
void redraw_name_prompt_after_help();
