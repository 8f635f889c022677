#include "editor/editor_state.h"

int16_t current_line = 0;
int16_t current_field = 0;
int16_t changes_made = 0;
int16_t edit_with_contents = 0;
int16_t continuation_redraw = 0;
