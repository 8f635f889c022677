// The per-user velmak home and the scheduler directory in it.
#pragma once

#include <string>

#include "platform/host/user_directories.h"

// The scheduler directory as DOS names it (drive V: is the home).
constexpr const char* user_scheduler_dos_dir = "V:\\VELMAK";
// Makes the home and the scheduler directory in it, each only for its owner
// when it is new; false with the reason.
bool make_user_directories(const std::string& home, std::string& error);
