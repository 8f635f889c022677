// What the two directory prompts share: the typed path and its edit.
#pragma once

#include <cstdint>
#include <string>

#include "common/types.h"
#include "editor/edit_field.h"

// The text with the current drive's letter and a colon in front when its
// second character is not a colon.
std::string with_current_drive(const char* text);
// Blanks the 40-cell field at pos, puts the key (upper case) into the empty
// line_editor.edit_buffer as its first character and edits it there, max_length
// characters seen through 39 cells, F1 drawing again with redraw_after_help.
// Returns what edit_field returns.
int16_t edit_path_text(ScreenPos pos, int max_length, int first_key, HelpRedraw redraw_after_help);
// Blanks the 40-cell field at pos.
void blank_path_field(ScreenPos pos);
