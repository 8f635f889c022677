#include "kivo/launcher.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace {

// In the new process only: calls that are safe after fork. The gate gives
// one byte to go on; end of file means the caller died first.
[[noreturn]] void run_held(int gate_fd, const char* path, char* const argv[], const char* dir, int output_fd) {
  // The resident takes its signals through a signalfd, blocked; the program
  // gets them back as usual.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) {
    sigaction(signal, &default_action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  char go = 0;
  ssize_t got = -1;
  do {
    got = read(gate_fd, &go, 1);
  } while (got < 0 && errno == EINTR);
  if (got != 1) {
    _exit(127);
  }
  const int null_fd = open("/dev/null", O_RDONLY);
  int error = 0;
  if (null_fd < 0 || dup2(null_fd, 0) < 0 || dup2(output_fd, 1) < 0 || dup2(output_fd, 2) < 0 || chdir(dir) != 0) {
    error = errno;
  } else {
    execve(path, argv, environ);
    error = errno;
  }
  [[maybe_unused]] const ssize_t told = write(gate_fd, &error, sizeof error);
  _exit(127);
}

}  // namespace

Launch launch_held(const std::string& host_path, const std::vector<std::string>& arguments, const std::string& host_dir,
                   int output_fd) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(host_path.c_str()));
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  Launch launch;
  int gate[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gate) != 0) {
    launch.error = std::strerror(errno);
    return launch;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(gate[0]);
    run_held(gate[1], host_path.c_str(), argv.data(), host_dir.c_str(), output_fd);
  }
  close(gate[1]);
  if (pid < 0) {
    launch.error = std::strerror(errno);
    close(gate[0]);
    return launch;
  }
  launch.pid = pid;
  launch.gate_fd = gate[0];
  return launch;
}

bool release_program(Launch& launch) {
  const char go = 1;
  // A held process killed from outside has closed its end: no SIGPIPE for the resident.
  [[maybe_unused]] const ssize_t sent = send(launch.gate_fd, &go, 1, MSG_NOSIGNAL);
  // The gate closes at the exec; before, the process sends why it failed.
  int error = 0;
  ssize_t got = -1;
  do {
    got = read(launch.gate_fd, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(launch.gate_fd);
  launch.gate_fd = -1;
  if (got != static_cast<ssize_t>(sizeof error)) {
    return true;
  }
  waitpid(launch.pid, nullptr, 0);
  launch.pid = -1;
  launch.error = std::strerror(error);
  return false;
}

void abandon_program(Launch& launch) {
  // The closed gate is end of file to the held process: it ends at once.
  close(launch.gate_fd);
  launch.gate_fd = -1;
  waitpid(launch.pid, nullptr, 0);
  launch.pid = -1;
}
