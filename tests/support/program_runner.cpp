#include "support/program_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) {
    result.push_back(text.data());
  }
  result.push_back(nullptr);
  return result;
}

}  // namespace

std::vector<std::string> environment_without(std::initializer_list<std::string_view> prefixes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text{*entry};
    bool left_out = false;
    for (const std::string_view prefix : prefixes) {
      left_out = left_out || text.starts_with(prefix);
    }
    if (!left_out) {
      entries.emplace_back(text);
    }
  }
  return entries;
}

pid_t start_program(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                    const fs::path& directory, int output_fd) {
  // Made before the fork: the child only calls what is safe there.
  std::vector<std::string> argv_texts = words;
  std::vector<std::string> envp_texts = environment;
  const std::vector<char*> argv = pointers(argv_texts);
  const std::vector<char*> envp = pointers(envp_texts);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_input = open("/dev/null", O_RDONLY);
    if (null_input < 0 || (!directory.empty() && chdir(directory.c_str()) != 0)) {
      _exit(127);
    }
    dup2(null_input, 0);
    dup2(output_fd, 1);
    dup2(output_fd, 2);
    closefrom(3);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

int exit_status_of(pid_t pid) {
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) {
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Outcome run_program(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                    const fs::path& directory) {
  int pipe_fds[2] = {-1, -1};
  if (pipe(pipe_fds) != 0) {
    return {};
  }
  const pid_t pid = start_program(words, environment, directory, pipe_fds[1]);
  close(pipe_fds[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t got = 0; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
    outcome.output.append(buffer, static_cast<size_t>(got));
  }
  close(pipe_fds[0]);
  outcome.status = exit_status_of(pid);
  return outcome;
}

int open_output(const fs::path& output, bool append) {
  return open(output.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
}

int run_program_into(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                     const fs::path& directory, const fs::path& output, bool append) {
  const int fd = open_output(output, append);
  if (fd < 0) {
    return -1;
  }
  const pid_t pid = start_program(words, environment, directory, fd);
  close(fd);
  return exit_status_of(pid);
}
