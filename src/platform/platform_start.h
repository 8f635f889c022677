// Puts the emulated PC in place on the real host: terminal, clock and drives.
#pragma once

#include <string>

// False, with the reason, when the drives cannot be mapped.
bool platform_start(std::string& problem);
