// Starts a program directly (no shell), as the user KIVO runs as.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct Launch {
  pid_t pid = -1;     // -1 when the program could not be started
  std::string error;  // why not
};

// Runs host_path with the arguments in host_dir, standard input from /dev/null,
// standard output and error onto output_fd, the environment passed on.
Launch launch_program(const std::string& host_path, const std::vector<std::string>& arguments,
                      const std::string& host_dir, int output_fd);

// "exit status 3" or "killed by signal 9", from a waitpid status.
std::string describe_exit(int wait_status);
