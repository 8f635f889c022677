// Messages of the program's table as lines of output.
#pragma once

#include <string>

#include "screen/messages.h"

// The text without the blanks around it, which only pad it on the screen.
std::string message_line(const char* text);
std::string message_line(MessageId id);
