#include "platform/dos/resident_block_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos/config_file.h"
#include "platform/host/user_directories.h"

namespace {

// Another user who may write the block could hand the scheduler any request.
std::string unsafe_owner_or_mode(const struct stat& info, const std::string& what, const std::string& path) {
  if (info.st_uid != geteuid()) {
    return "The " + what + " " + path + " belongs to another user.";
  }
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return "The " + what + " " + path + " may be written by other users.";
  }
  return "";
}

// Makes the directory and its missing parents, each only for its owner.
bool make_directories(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) {
      return true;
    }
  }
}

BlockFileResult failed(const std::string& error) { return {-1, error}; }

}  // namespace

std::string state_directory() {
  if (const std::optional<Setting> chosen = state_dir_setting()) {
    return chosen->value;
  }
  const std::string state_home = xdg_directory("XDG_STATE_HOME", ".local/state");
  return state_home.empty() ? std::string{} : state_home + "/velmak";
}

std::string resident_block_path() {
  const std::string directory = state_directory();
  return directory.empty() ? std::string{} : directory + "/resident.block";
}

BlockFileResult open_block_file(bool create) {
  const std::string directory = state_directory();
  if (directory.empty()) {
    return failed("No state directory: set VELMAK_STATE_DIR or HOME.");
  }
  if (create && !make_directories(directory)) {
    return failed("Cannot make the state directory " + directory + ": " + std::strerror(errno) + ".");
  }
  struct stat info {};
  if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return failed("The state directory " + directory + " is missing or not a directory.");
  }
  std::string unsafe = unsafe_owner_or_mode(info, "state directory", directory);
  if (!unsafe.empty()) {
    return failed(unsafe);
  }
  const std::string path = resident_block_path();
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
  if (fd < 0) {
    return failed("Cannot open the resident block " + path + ": " + std::strerror(errno) + ".");
  }
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return failed("The resident block " + path + " is not a plain file.");
  }
  unsafe = unsafe_owner_or_mode(info, "resident block", path);
  if (unsafe.empty() && info.st_size < resident_block_size && ftruncate(fd, resident_block_size) != 0) {
    unsafe = "Cannot size the resident block " + path + ": " + std::strerror(errno) + ".";
  }
  if (!unsafe.empty()) {
    close(fd);
    return failed(unsafe);
  }
  return {fd, ""};
}

namespace {

// An open-file-description lock over the whole block: it goes with the
// description, like the resident's open block, and it can be asked about
// without being taken.
struct flock whole_block(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

}  // namespace

bool block_has_resident(int fd) {
  // The holder's own description never conflicts with its lock, so the
  // question goes through the file opened anew. Without /proc it falls back
  // on the caller's description, which the scheduler never locks. Only asked,
  // never taken: a probe at the moment a resident loads must not make it
  // think another is there.
  const std::string own = "/proc/self/fd/" + std::to_string(fd);
  const int probe = open(own.c_str(), O_RDONLY | O_CLOEXEC);
  struct flock lock = whole_block(F_WRLCK);
  const bool asked = fcntl(probe >= 0 ? probe : fd, F_OFD_GETLK, &lock) == 0;
  if (probe >= 0) {
    close(probe);
  }
  return asked && lock.l_type != F_UNLCK;
}

bool take_resident_lock(int fd) {
  struct flock lock = whole_block(F_WRLCK);
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}
