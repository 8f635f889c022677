// The key sequences that the terminfo entry of the terminal in use names.
#pragma once

#include <vector>

#include "platform/terminal/key_decoder.h"

// Needs curses' current terminal; only sequences that begin with ESC are
// taken, so a control key that terminfo gives a second meaning keeps its own.
std::vector<TerminfoKey> terminfo_key_sequences();
