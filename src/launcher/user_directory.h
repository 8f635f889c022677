// The per-user velmak home and the scheduler directory in it.
#pragma once

#include <string>

// The scheduler directory as the host names it, and as DOS does (drive V: is the home).
std::string user_scheduler_dir(const std::string& home);
constexpr const char* user_scheduler_dos_dir = "V:\\VELMAK";
// The place for the user's schedules and jobs (V:\JOBS), made on first use.
std::string user_jobs_dir(const std::string& home);
// Makes the home, the scheduler directory and the jobs directory in it, each
// only for its owner when it is new; false with the reason.
bool make_user_directories(const std::string& home, std::string& error);
