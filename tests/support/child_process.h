// Running a piece of a test in a child process, for what must not touch the
// test program itself: a kill, a file size limit, another user, a mount.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// The child's exit status for "this could not be set up here".
constexpr int child_cannot_set_up = 77;
// How a child that died by a signal reads.
constexpr int child_killed = -1;

// Runs body in a child; its result is the exit status, or child_killed.
inline int run_in_child(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    _exit(body());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) {
    return child_cannot_set_up;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : child_killed;
}
