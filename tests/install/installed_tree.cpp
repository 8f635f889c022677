#include "install/installed_tree.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace fs = std::filesystem;

pid_t start_program(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                    const fs::path& directory, int output_fd) {
  std::vector<std::string> argv_texts = words;
  std::vector<std::string> envp_texts = environment;
  std::vector<char*> argv;
  std::vector<char*> envp;
  for (std::string& word : argv_texts) {
    argv.push_back(word.data());
  }
  for (std::string& entry : envp_texts) {
    envp.push_back(entry.data());
  }
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_input = open("/dev/null", O_RDONLY);
    if (null_input < 0 || chdir(directory.c_str()) != 0) {
      _exit(127);
    }
    dup2(null_input, 0);
    dup2(output_fd, 1);
    dup2(output_fd, 2);
    closefrom(3);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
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
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    outcome.status = WEXITSTATUS(status);
  }
  return outcome;
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream{path, std::ios::binary | std::ios::trunc} << bytes;
}

InstalledTree::InstalledTree(bool staged) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string(*entry).rfind("DESTDIR=", 0) != 0) {
      environment.emplace_back(*entry);
    }
  }
  if (staged) {
    prefix_ = "/usr";
    place_ = root() / "usr";
    environment.push_back("DESTDIR=" + root().string());
  } else {
    prefix_ = scratch_.path() / "prefix";
    place_ = prefix_;
  }
  install_ = run_program({CMAKE_COMMAND_PATH, "--install", VELMAK_BUILD_DIR, "--prefix", prefix_.string()}, environment,
                         scratch_.path());
}
