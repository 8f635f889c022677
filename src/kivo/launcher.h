// Starts a program directly (no shell), as the user KIVO runs as.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct Launch {
  pid_t pid = -1;     // -1 when the program could not be started
  std::string error;  // why not
  int gate_fd = -1;   // open while the program is held
};

// Makes the process for host_path with the arguments, to run in host_dir with
// standard input from /dev/null, standard output and error onto output_fd and
// the environment passed on. It is held before the program begins, so that
// its process id can be recorded first: should the caller die before
// release_program, the program never runs.
Launch launch_held(const std::string& host_path, const std::vector<std::string>& arguments, const std::string& host_dir,
                   int output_fd);
// Lets the held program begin and waits until it has; false, with the process
// reaped and launch.error set, when it could not be started.
bool release_program(Launch& launch);

// Ends the held program before it began, and reaps it.
void abandon_program(Launch& launch);
