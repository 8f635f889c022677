#include "kivo/capped_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

CappedFile::~CappedFile() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool CappedFile::open(const std::string& path, std::string& error) {
  path_ = path;
  return open_path(error);
}

bool CappedFile::open_path(std::string& error) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot open " + path_ + ": " + std::strerror(errno);
    return false;
  }
  // A file made wider by hand is the user's business all the same.
  fchmod(fd, 0600);
  if (fd_ >= 0) {
    close(fd_);
  }
  fd_ = fd;
  return true;
}

bool CappedFile::path_names(const struct stat& open_file) const {
  struct stat at_path {};
  return lstat(path_.c_str(), &at_path) == 0 && at_path.st_dev == open_file.st_dev &&
         at_path.st_ino == open_file.st_ino;
}

void CappedFile::rotate_before(size_t adding) {
  struct stat open_file {};
  if (fd_ < 0 || fstat(fd_, &open_file) != 0) {
    return;
  }
  std::string error;
  // Several processes append beside each other: when one of them has
  // rotated, the others follow at once, so that lines stay in their order.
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

bool CappedFile::append(std::string_view bytes) {
  rotate_before(bytes.size());
  // One write, so that no other writer cuts into a line.
  return fd_ >= 0 && write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}
