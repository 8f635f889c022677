#include "editor/edit_buffer.h"

char edit_buffer[edit_buffer_size] = {};
int16_t raw_drawing = 0;
