// Puts the emulated PC in place on the real host: configuration, terminal,
// clock and drives.
#pragma once

#include <string>

// False, with the reason, when the configuration file has a bad line or the
// drives cannot be mapped; nothing is touched then. A drive left out is told
// on standard error, after the program's name (program_name).
bool platform_start(std::string& problem);
