// Writing to the text screen through the BIOS video service.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/types.h"
#include "screen/messages.h"

// Writes a message (1 to message_count - 1; 0 writes nothing) at pos; a line feed starts the
// next row at the starting column. The cursor ends after the last character.
void put_message(MessageId id, uint8_t attribute, ScreenPos pos);
void put_message(const char* text, uint8_t attribute, ScreenPos pos);
void put_char(uint8_t character, uint8_t attribute, ScreenPos pos);
// count blanks from pos on, continuing on the following rows; the cursor stays at pos.
void clear_cells(ScreenPos pos, uint8_t attribute, int count);
void show_cursor();
void hide_cursor();
void zero_fill(void* buffer, size_t count);
// Moves the cursor (BIOS AH=02h).
void move_cursor(ScreenPos pos);
// The console bell, sounded for refused keys.
void beep();
