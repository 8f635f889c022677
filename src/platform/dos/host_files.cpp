#include "platform/dos/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"

std::string host_join(const std::string& host_dir, const std::string& name) {
  if (!host_dir.empty() && host_dir.back() == '/') {
    return host_dir + name;
  }
  return host_dir + "/" + name;
}

std::vector<std::string> list_host_directory(const std::string& host_dir) {
  std::vector<std::string> names;
  DIR* directory = opendir(host_dir.c_str());
  if (directory == nullptr) {
    return names;
  }
  while (const dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      names.push_back(name);
    }
  }
  closedir(directory);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> find_host_entry(const std::string& host_dir, const std::string& dos_name) {
  // The upper-case spelling is the byte-wise smallest of a name's case twins,
  // so looking it up first only saves the listing.
  const std::string upper = dos_upper(dos_name);
  struct stat info {};
  if (lstat(host_join(host_dir, upper).c_str(), &info) == 0) {
    return upper;
  }
  for (const std::string& name : list_host_directory(host_dir)) {
    if (dos_names_equal(name, dos_name)) {
      return name;
    }
  }
  return std::nullopt;
}

std::optional<struct stat> host_stat(const std::string& host_path) {
  struct stat info {};
  if (stat(host_path.c_str(), &info) != 0) {
    return std::nullopt;
  }
  return info;
}

bool host_is_directory(const std::string& host_path) {
  const std::optional<struct stat> info = host_stat(host_path);
  return info && S_ISDIR(info->st_mode);
}

bool host_read_only(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

bool host_replaceable(const std::string& host_path, const struct stat& info) {
  // The new file goes beside the file a link names, so that directory must take it.
  char real_path[PATH_MAX];
  const std::string file = realpath(host_path.c_str(), real_path) != nullptr ? real_path : host_path;
  const size_t slash = file.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
  const uid_t user = geteuid();
  return (user == 0 || info.st_uid == user) && faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 &&
         faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

uint8_t dos_attributes(const std::string& host_path, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) {
    return attribute_directory;
  }
  // Every host file counts as changed since the last backup, as a new DOS file does.
  uint8_t attributes = attribute_archive;
  if (host_read_only(info) || !host_replaceable(host_path, info)) {
    attributes |= attribute_read_only;
  }
  return attributes;
}
