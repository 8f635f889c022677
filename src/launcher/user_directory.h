// The per-user velmak home and the scheduler directory in it.
#pragma once

#include <string>

// The scheduler directory as the host names it, and as DOS does (drive V: is the home).
std::string user_scheduler_dir(const std::string& home);
constexpr const char* user_scheduler_dos_dir = "V:\\VELMAK";
// Makes the home and the scheduler directory in it, each only for its owner
// when it is new; false with the reason.
bool make_user_directories(const std::string& home, std::string& error);
