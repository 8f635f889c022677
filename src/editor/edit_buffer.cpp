#include "editor/edit_buffer.h"

LineEditor line_editor;
