// How the end of a started program is told: in kivo.log and in its history.
#pragma once

#include <cstdint>
#include <string>

// "exit status 3" or "killed by signal 9", from a waitpid status.
std::string describe_exit(int wait_status);
// Only exit status 0 succeeds; every other end, a signal's too, failed.
bool run_succeeded(int wait_status);
// "ended NAME, exit status 3, ran 0.012 s, FAILED".
std::string end_text(const std::string& name, int wait_status, int64_t ran_ms);
// "0.012 s".
std::string duration_text(int64_t ms);
