// The keys of a terminal type's terminfo entry, read as under the full screen.
#pragma once

#include <optional>
#include <vector>

#include "platform/terminal/key_decoder.h"

// Nothing when the database has no entry for term.
std::optional<std::vector<TerminfoKey>> terminfo_keys_of(const char* term);
