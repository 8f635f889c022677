#include "kivo/kivo_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/resident_block_file.h"

KivoLog::~KivoLog() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool KivoLog::open(const std::string& path, std::string& error) {
  path_ = path;
  return open_path(error);
}

bool KivoLog::open_path(std::string& error) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot open " + path_ + ": " + std::strerror(errno);
    return false;
  }
  // A log made wider by hand is the user's business all the same.
  fchmod(fd, 0600);
  if (fd_ >= 0) {
    close(fd_);
  }
  fd_ = fd;
  return true;
}

void KivoLog::reopen() {
  std::string error;
  if (!open_path(error)) {
    line(error + "; the log goes on in the file it had");
  }
}

bool KivoLog::path_names(const struct stat& open_file) const {
  struct stat at_path {};
  return lstat(path_.c_str(), &at_path) == 0 && at_path.st_dev == open_file.st_dev &&
         at_path.st_ino == open_file.st_ino;
}

void KivoLog::rotate_before(size_t adding) {
  struct stat open_file {};
  if (fd_ < 0 || fstat(fd_, &open_file) != 0) {
    return;
  }
  std::string error;
  // A relay of a program writes beside the resident: when one of them has
  // rotated, the other follows at once, so that lines stay in their order.
  if (!path_names(open_file) && (!open_path(error) || fstat(fd_, &open_file) != 0)) {
    return;
  }
  if (open_file.st_size == 0 || open_file.st_size + static_cast<off_t>(adding) <= cap_bytes) {
    return;
  }
  // One writer rotates; one that waited finds the path moved on. Only the
  // file still written goes to .1: one moved away or put in its place (a
  // symbolic link) by another is left as it is.
  flock(fd_, LOCK_EX);
  if (path_names(open_file)) {
    rename(path_.c_str(), (path_ + ".1").c_str());
  }
  open_path(error);
}

void KivoLog::line_from(std::string_view source, std::string_view text) {
  std::string entry = iso_moment(clock_.now_ms(), line_stamp);
  entry.push_back(' ');
  entry.append(source);
  entry.append(": ");
  entry.append(text);
  entry.push_back('\n');
  rotate_before(entry.size());
  // One write, so that no other writer cuts into a line. A line that cannot
  // be written (disk full) is lost; the run goes on.
  if (fd_ >= 0) {
    [[maybe_unused]] const ssize_t written = write(fd_, entry.data(), entry.size());
  }
  if (echo_) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, entry.data(), entry.size());
  }
}

std::string kivo_log_path() { return state_directory() + "/kivo.log"; }
