/*
 * Logs a child program's output while waiting for its exit or a time limit, by polling the output
 * pipe and a process descriptor together, then reaps the child for its wait status.
 */
#include "kivo/program_wait.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>

#include "kivo/process_watch.h"

namespace {

int64_t steady_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

std::optional<int> log_until_end(OutputCapture& output, KivoLog& log, pid_t program, int limit_ms) {
  const int program_fd = watch_process(program);
  const int64_t deadline = limit_ms < 0 ? 0 : steady_ms() + limit_ms;
  bool ended = program_fd < 0;
  while (!ended) {
    const int wait_ms = limit_ms < 0 ? -1 : static_cast<int>(std::max<int64_t>(deadline - steady_ms(), 0));
    // poll skips a negative descriptor: once the output has closed and fd() is -1, the wait goes
    // on for the program alone.
    std::array<pollfd, 2> fds{{{output.fd(), POLLIN, 0}, {program_fd, POLLIN, 0}}};
    const int ready = poll(fds.data(), fds.size(), wait_ms);
    if (ready < 0 && errno != EINTR) {
      break;
    }
    if (ready == 0) {
      // The program is not reaped on this way out, so a later call can still wait for it.
      close(program_fd);
      return std::nullopt;
    }
    ended = fds[1].revents != 0;
    if (fds[0].revents != 0) {
      output.read_available(log);
    }
  }
  if (program_fd >= 0) {
    close(program_fd);
  }
  int wait_status = 0;
  while (waitpid(program, &wait_status, 0) < 0 && errno == EINTR) {
  }
  return wait_status;
}
