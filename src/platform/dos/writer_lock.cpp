#include "platform/dos/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/dos/resident_block_file.h"

namespace {

constexpr int wait_forever = -1;
constexpr int retry_ms = 2;

}  // namespace

WriterLock::WriterLock() { take(wait_forever); }

WriterLock::WriterLock(int wait_ms) { take(wait_ms); }

WriterLock::~WriterLock() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

void WriterLock::take(int wait_ms) {
  const std::string directory = state_directory();
  if (directory.empty()) {
    return;
  }
  const std::string path = directory + "/writer.lock";
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    return;
  }
  if (wait_ms == wait_forever) {
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
    held_ = true;
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  while (!(held_ = flock(fd_, LOCK_EX | LOCK_NB) == 0) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(retry_ms));
  }
}
