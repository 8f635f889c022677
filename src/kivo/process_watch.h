// Processes that a resident started and that may outlive it: a later resident
// can tell whether one still runs and wait for its end.
#pragma once

#include <sys/types.h>

#include <cstdint>

// The start time of a live process, in clock ticks after boot; 0 when there is
// no such process. With the process id it names one process, even after the id
// has been given to another.
uint64_t process_start_time(pid_t pid);

// False for a process that has ended or is ending: killed, it may still hold
// its files (and their locks) for a moment.
bool process_lives_on(pid_t pid);

// A descriptor that polls readable once the process has ended, or -1.
int watch_process(pid_t pid);
