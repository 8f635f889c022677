#include "kivo/run_end.h"

#include <sys/wait.h>

#include <cstdio>

std::string describe_exit(int wait_status) {
  if (WIFEXITED(wait_status)) {
    return "exit status " + std::to_string(WEXITSTATUS(wait_status));
  }
  if (WIFSIGNALED(wait_status)) {
    return "killed by signal " + std::to_string(WTERMSIG(wait_status));
  }
  return "status " + std::to_string(wait_status);
}

bool run_succeeded(int wait_status) { return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0; }

std::string duration_text(int64_t ms) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%lld.%03d s", static_cast<long long>(ms / 1000), static_cast<int>(ms % 1000));
  return text;
}

std::string end_text(const std::string& name, int wait_status, int64_t ran_ms) {
  return "ended " + name + ", " + describe_exit(wait_status) + ", ran " + duration_text(ran_ms) +
         (run_succeeded(wait_status) ? "" : ", FAILED");
}
