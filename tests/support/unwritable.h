// Ways a file becomes one this user cannot write, whatever its mode says. Each
// is set up in a child process (run_in_child): it changes who the process is
// or what it sees.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

enum class Unwritable { another_users_file, unwritable_directory, immutable_file, read_only_mount };

inline const char* unwritable_name(Unwritable how) {
  switch (how) {
    case Unwritable::another_users_file:
      return "another user's file, mode 0644";
    case Unwritable::unwritable_directory:
      return "an own file in another user's directory";
    case Unwritable::immutable_file:
      return "an immutable file";
    case Unwritable::read_only_mount:
      return "a file on a read-only mount";
  }
  return "";
}

// Sets the immutable flag on or off; false when the file system or the user cannot.
inline bool set_immutable(const std::filesystem::path& file, bool on) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return done;
}

// In the child: makes file unwritable to it; false when that cannot be set up here.
// root_dir is the highest directory the file's path must be reachable from.
inline bool make_unwritable(Unwritable how, const std::filesystem::path& root_dir, const std::filesystem::path& file) {
  switch (how) {
    case Unwritable::another_users_file:
    case Unwritable::unwritable_directory: {
      // Only root can become another user: the child becomes nobody, the
      // directories stay root's, and the file too unless it is to be nobody's.
      constexpr uid_t nobody = 65534;
      if (geteuid() != 0 || chmod(file.c_str(), 0644) != 0 ||
          (how == Unwritable::unwritable_directory && chown(file.c_str(), nobody, nobody) != 0)) {
        return false;
      }
      for (std::filesystem::path dir = file.parent_path();; dir = dir.parent_path()) {
        chmod(dir.c_str(), 0755);
        if (dir == root_dir || dir == dir.parent_path()) {
          break;
        }
      }
      return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
    }
    case Unwritable::immutable_file:
      return set_immutable(file, true);
    case Unwritable::read_only_mount: {
      const std::filesystem::path dir = file.parent_path();
      return unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
             mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
             mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
  }
  return false;
}

// In the parent, after the child: undoes what outlives it.
inline void undo_unwritable(Unwritable how, const std::filesystem::path& file) {
  if (how == Unwritable::immutable_file) {
    set_immutable(file, false);
  }
}
