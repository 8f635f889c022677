// The editor's yes/no questions, all asked at one place of its window.
#pragma once

#include <cstdint>

#include "screen/messages.h"

// Writes the question at row 18 and waits for Y or N right after it.
bool answered_yes(MessageId question, uint8_t attribute);
// Blanks cells of the question's place, in the window's colour.
void clear_question(int cells);
