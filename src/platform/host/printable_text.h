// Host text quoted in a message: a control character in it must not reach the terminal.
#pragma once

#include <string>

// The text with every control character shown as '?'.
std::string printable(const std::string& text);
