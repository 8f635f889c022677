#pragma once

// CHANGE CURRENT PATH: asks for a new current directory, on any drive. Returns 1.
int change_current_path();
// The window after the keys help of F1 while the path is typed.
void redraw_path_prompt_after_help();
