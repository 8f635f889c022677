// Line-mode output: what the program writes before (or without) the full
// screen goes out as plain lines, readable in a shell or a log file.
#pragma once

#include <cstdint>

void plain_output_write(int row, int column, uint8_t character, int count);
// Ends the line being written, if any.
void plain_output_end_line();
void plain_output_newline();
void plain_output_reset();
