#include "kivo/output_relay.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "kivo/process_watch.h"

namespace {

// After fork, every descriptor of the resident but those kept: the block's
// lock must end with the resident, a held program must see its gate close.
void close_all_but(std::vector<int> kept) {
  std::sort(kept.begin(), kept.end());
  unsigned from = 3;
  for (const int fd : kept) {
    if (fd >= static_cast<int>(from)) {
      if (fd > static_cast<int>(from)) {
        close_range(from, static_cast<unsigned>(fd) - 1, 0);
      }
      from = static_cast<unsigned>(fd) + 1;
    }
  }
  close_range(from, ~0U, 0);
}

void wait_for_end_of(int fd) {
  char byte = 0;
  ssize_t got = 0;
  do {
    got = read(fd, &byte, 1);
  } while (got > 0 || (got < 0 && errno == EINTR));
}

[[noreturn]] void relay(OutputCapture& output, KivoLog& log, int program_fd, int control_fd) {
  // It lives exactly as long as the program: a signal the program survives
  // must not end its reader (SIGPIPE is ignored already).
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    std::signal(signal, SIG_IGN);
  }
  // A description of its own, so that a rotation of the log excludes the
  // resident's (flock).
  log.reopen();
  close_all_but({log.fd(), output.fd(), program_fd, control_fd});
  const char ready = 1;
  [[maybe_unused]] const ssize_t told = send(control_fd, &ready, 1, MSG_NOSIGNAL);
  // The resident closes its end once it has logged the start, or has died.
  wait_for_end_of(control_fd);
  close(control_fd);
  for (;;) {
    std::array<pollfd, 2> fds{{{output.fd(), POLLIN, 0}, {program_fd, POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
      break;
    }
    if (fds[1].revents != 0) {
      break;
    }
    if (fds[0].revents != 0) {
      output.read_available(log);
    }
  }
  // What a process the program left behind writes later is not waited for.
  output.finish(log);
  std::_Exit(0);
}

}  // namespace

OutputRelay start_relay(OutputCapture& output, KivoLog& log, pid_t program) {
  OutputRelay started;
  // Opened while the program is held, so its process id names no other.
  const int program_fd = watch_process(program);
  int control[2] = {-1, -1};
  if (program_fd < 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control) != 0) {
    started.error = std::string("output relay: ") + std::strerror(errno);
    if (program_fd >= 0) {
      close(program_fd);
    }
    return started;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(control[0]);
    relay(output, log, program_fd, control[1]);
  }
  const int fork_error = errno;
  close(program_fd);
  close(control[1]);
  char ready = 0;
  ssize_t got = -1;
  if (pid > 0) {
    do {
      got = read(control[0], &ready, 1);
    } while (got < 0 && errno == EINTR);
  }
  if (got != 1) {
    started.error = std::string("output relay: ") + (pid < 0 ? std::strerror(fork_error) : "it ended at once");
    close(control[0]);
    if (pid > 0) {
      await_relay(pid);
    }
    return started;
  }
  started.pid = pid;
  started.control_fd = control[0];
  return started;
}

void release_relay(OutputRelay& relay) {
  if (relay.control_fd >= 0) {
    close(relay.control_fd);
    relay.control_fd = -1;
  }
}

void await_relay(pid_t relay) {
  while (relay > 0 && waitpid(relay, nullptr, 0) < 0 && errno == EINTR) {
  }
}
