/*
 * Runs a real kivo process against a drive directory and talks to it through the resident block
 * file. A caller starts kivo, polls resident_found through wait_for until the block shows a
 * resident, then writes a request with hand_over and at the end stops the process.
 */
#include "kivo_bench_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/dos/resident_block_file.h"

extern char** environ;

namespace fs = std::filesystem;

int64_t now_us() {
  timespec now{};
  // Wall-clock time, so that stamps from different processes compare and minutes can be worked out
  // from it.
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

bool resident_found() {
  const BlockFileResult opened = open_block_file(false);
  if (opened.fd < 0) {
    return false;
  }
  char signature[resident_signature_length] = {};
  // A short read counts as not found, and the block is asked for a resident only once the
  // signature matches.
  const bool found = pread(opened.fd, signature, sizeof signature, resident_signature_offset) ==
                         static_cast<ssize_t>(sizeof signature) &&
                     std::memcmp(signature, resident_signature, sizeof signature) == 0 && block_has_resident(opened.fd);
  close(opened.fd);
  return found;
}

bool hand_over(const RequestParts& parts) {
  BlockBytes image{};
  put_request(image, parts);
  const BlockFileResult opened = open_block_file(false);
  if (opened.fd < 0) {
    return false;
  }
  // The directory goes in before the request, and if that write falls short the request is not
  // written.
  const bool written = pwrite(opened.fd, image.data() + block_offset::scheduler_dir, path_field_size,
                              block_offset::scheduler_dir) == path_field_size &&
                       pwrite(opened.fd, image.data() + block_offset::request, exec_request_size,
                              block_offset::request) == exec_request_size;
  close(opened.fd);
  return written;
}

pid_t start_kivo(const std::string& kivo, const fs::path& drive, int64_t offset_seconds) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // Inherited drive mappings and clock offsets are dropped, so kivo sees only the two values
    // added below.
    if (std::strncmp(*entry, "VELMAK_CLOCK_OFFSET=", 20) != 0 && std::strncmp(*entry, "VELMAK_DRIVE_", 13) != 0) {
      environment.emplace_back(*entry);
    }
  }
  environment.push_back("VELMAK_DRIVE_C=" + drive.string());
  environment.push_back("VELMAK_CLOCK_OFFSET=" + std::to_string(offset_seconds));
  std::vector<char*> envp;
  // Pointers are taken only once the list is complete, since a later push_back could move the
  // strings.
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  std::string path = kivo;
  std::string foreground = "-f";
  char* argv[] = {path.data(), foreground.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, kivo.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

void stop_kivo(pid_t pid) {
  kill(pid, SIGTERM);
  // Waiting here reaps the process and ensures it has ended before a caller starts another.
  waitpid(pid, nullptr, 0);
}

bool wait_for(const std::function<bool()>& condition, int timeout_ms) {
  const int64_t deadline = now_us() + int64_t{timeout_ms} * 1000;
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // timeout of 0.
  while (!condition()) {
    if (now_us() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
