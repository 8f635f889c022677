/*
 * Builds the new content in a temporary file beside the target and puts it in place with a rename.
 * A caller begins, writes to the descriptor in HostReplacement, then finishes or abandons;
 * host_replace_with_bytes runs that whole sequence itself. HostReplacement carries the state
 * between the calls. Once the temporary file exists, failures that stop the replacement go through
 * host_abandon_replace, which preserves errno for the caller.
 */
#include "platform/host/host_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

ReplaceFaultHook fault_hook = nullptr;

bool step_allowed(ReplaceStep step) {
  if (fault_hook != nullptr && !fault_hook(step)) {
    errno = EIO;
    return false;
  }
  return true;
}

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  // For /a the slash is at 0 and the directory is the root, where substr would give an empty
  // string; /tmp/a gives /tmp.
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool copy_file_into(const std::string& source, int fd) {
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    return false;
  }
  char buffer[65536];
  ssize_t got = 0;
  bool copied = true;
  while (copied && ((got = read(in, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))) {
    // A negative got here is an interrupted read, so there is nothing to write and the loop tries
    // again.
    copied = got < 0 || host_write_all(fd, buffer, static_cast<size_t>(got));
  }
  // close may change errno, so the error of the read or write is put back after it.
  const int error = errno;
  close(in);
  errno = error;
  // got is 0 only when the end of the source was reached. The rewind lets the caller's writes
  // start at the first byte of the copy rather than after its last.
  return copied && got == 0 && lseek(fd, 0, SEEK_SET) == 0;
}

mode_t new_file_mode() {
  // umask can be read only by setting it, so it is cleared and at once restored. A mask of 022
  // gives mode 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The new file gets the old one's owner first: a change of owner clears the set-id bits.
bool give_old_attributes(const HostReplacement& replacement) {
  struct stat info {};
  if (fstat(replacement.fd, &info) != 0) {
    return false;
  }
  // Matching ids skip the call, so replacing one's own file needs no right to change owners.
  if (replacement.target_exists && (info.st_uid != replacement.owner || info.st_gid != replacement.group) &&
      fchown(replacement.fd, replacement.owner, replacement.group) != 0) {
    return false;
  }
  // mkostemp creates files with mode 0600, so the mode has to be set for a new target too.
  return fchmod(replacement.fd, replacement.mode) == 0;
}

// A failed sync of the directory is not a failed replacement: the new file
// already has its name, and either file is a whole one.
void sync_directory(const std::string& directory) {
  if (!step_allowed(ReplaceStep::sync_directory)) {
    return;
  }
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// A replacement holds a lock on its new file until the rename; a new file of
// the target's name that nobody holds was left by a kill, and goes.
void remove_abandoned(const std::string& directory, const std::string& prefix, const std::string& own) {
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) {
    return;
  }
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    const std::string path = directory + "/" + name;
    // The 6 is the length of the XXXXXX that mkostemp fills in; for a.txt, only .a.txt.new-
    // followed by six characters qualifies.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 6 || path == own) {
      continue;
    }
    // O_NOFOLLOW refuses a symbolic link of that name, and O_NONBLOCK keeps the open from waiting
    // on a FIFO.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      continue;
    }
    struct stat opened {};
    struct stat named {};
    // The lock is tried before lstat: a lock held elsewhere makes flock fail at once, and equal
    // inode and device numbers then show that the name still belongs to the file that was opened,
    // not to one put there since.
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev) {
      unlink(path.c_str());
    }
    close(fd);
  }
  closedir(listing);
}

}  // namespace

bool host_write_all(int fd, const char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t written = write(fd, bytes + done, size - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      // A write that returns 0 sets no errno, so EIO is supplied; trying again might loop without
      // end.
      if (written == 0) {
        errno = EIO;
      }
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

bool host_begin_replace(const std::string& target, bool copy_old, HostReplacement& replacement) {
  replacement = HostReplacement{};
  char real_path[PATH_MAX];
  struct stat info {};
  // realpath follows links, so the later rename replaces the file a link leads to and leaves the
  // link in place.
  if (realpath(target.c_str(), real_path) != nullptr && stat(real_path, &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      errno = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
      return false;
    }
    replacement.target = real_path;
    replacement.target_exists = true;
    replacement.mode = info.st_mode & 07777;
    replacement.owner = info.st_uid;
    replacement.group = info.st_gid;
  } else if (errno == ENOENT) {
    replacement.target = target;
    replacement.mode = new_file_mode();
  } else {
    return false;
  }
  // A leading dot and a suffix: no DOS name, so no listing shows a new file left by a kill.
  const std::string directory = directory_of(replacement.target);
  // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole target is the base
  // name.
  const std::string base = replacement.target.substr(replacement.target.rfind('/') + 1);
  const std::string prefix = "." + base + ".new-";
  replacement.temporary = directory + "/" + prefix + "XXXXXX";
  replacement.fd = mkostemp(replacement.temporary.data(), O_CLOEXEC);
  if (replacement.fd < 0) {
    return false;
  }
  if (flock(replacement.fd, LOCK_EX) != 0) {
    host_abandon_replace(replacement);
    return false;
  }
  remove_abandoned(directory, prefix, replacement.temporary);
  if (copy_old && replacement.target_exists &&
      (!step_allowed(ReplaceStep::copy_old) || !copy_file_into(replacement.target, replacement.fd))) {
    host_abandon_replace(replacement);
    return false;
  }
  return true;
}

bool host_finish_replace(HostReplacement& replacement) {
  // The data is synced before the rename; otherwise a crash could leave the target's name on a
  // file whose bytes never reached the disk.
  if (!step_allowed(ReplaceStep::sync_file) || fsync(replacement.fd) != 0 || !give_old_attributes(replacement)) {
    host_abandon_replace(replacement);
    return false;
  }
  const int fd = replacement.fd;
  // Cleared before the close, so that host_abandon_replace does not close the same descriptor
  // number a second time when a step below fails.
  replacement.fd = -1;
  if (close(fd) != 0 || !step_allowed(ReplaceStep::rename) ||
      rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) {
    host_abandon_replace(replacement);
    return false;
  }
  sync_directory(directory_of(replacement.target));
  return true;
}

void host_abandon_replace(HostReplacement& replacement) {
  // close and unlink may overwrite errno, and callers report the error that made them give up.
  const int error = errno;
  if (replacement.fd >= 0) {
    close(replacement.fd);
    replacement.fd = -1;
  }
  if (!replacement.temporary.empty()) {
    unlink(replacement.temporary.c_str());
  }
  errno = error;
}

bool host_replace_with_bytes(const std::string& target, std::string_view bytes, std::optional<mode_t> mode) {
  HostReplacement replacement;
  if (!host_begin_replace(target, false, replacement)) {
    return false;
  }
  if (!host_write_all(replacement.fd, bytes.data(), bytes.size())) {
    host_abandon_replace(replacement);
    return false;
  }
  if (mode) {
    // This has to follow host_begin_replace, which resets the structure and fills in the default
    // mode. The mask keeps only permission, set-id and sticky bits.
    replacement.mode = *mode & 07777;
  }
  return host_finish_replace(replacement);
}

// A null hook lets every step proceed again.
void set_replace_fault_hook(ReplaceFaultHook hook) { fault_hook = hook; }
