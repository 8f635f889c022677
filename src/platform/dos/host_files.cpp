#include "platform/dos/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_names.h"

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

namespace {

// Every entry a DOS name could mean: its own name's case twins first, byte
// order among them, then the entries whose alias it is.
struct Candidates {
  std::vector<std::string> exact;
  std::vector<std::string> aliased;
};

Candidates candidates_for(const std::vector<std::string>& names, const std::string& dos_name) {
  Candidates found;
  const std::string upper = dos_upper(dos_name);
  for (const std::string& name : names) {
    const DosEntryName entry = dos_entry_name(name);
    if (entry.name == upper) {
      (entry.alias ? found.aliased : found.exact).push_back(name);
    }
  }
  return found;
}

EntryLookup choose(const Candidates& found) {
  if (!found.exact.empty()) {
    return {found.exact.front(), {}};
  }
  if (found.aliased.size() == 1) {
    return {found.aliased.front(), {}};
  }
  return {std::nullopt, found.aliased};
}

}  // namespace

EntryLookup look_up_entry(const std::string& host_dir, const std::string& dos_name) {
  // The upper-case spelling is the byte-wise smallest of a name's case twins
  // and wins over any alias, so looking it up first only saves the listing.
  const std::string upper = host_spelling(dos_upper(dos_name));
  struct stat info {};
  if (lstat(host_join(host_dir, upper).c_str(), &info) == 0) {
    return {upper, {}};
  }
  return choose(candidates_for(list_host_directory(host_dir), dos_name));
}

std::vector<DosEntry> dos_entries(const std::string& host_dir) {
  const std::vector<std::string> names = list_host_directory(host_dir);
  std::map<std::string, Candidates> by_name;
  for (const std::string& name : names) {
    const DosEntryName entry = dos_entry_name(name);
    Candidates& found = by_name[entry.name];
    (entry.alias ? found.aliased : found.exact).push_back(name);
  }
  std::vector<DosEntry> entries;
  for (const std::string& name : names) {
    const std::string dos_name = dos_entry_name(name).name;
    if (choose(by_name[dos_name]).host_name == name) {
      entries.push_back({dos_name, name});
    }
  }
  return entries;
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

bool host_directory_takes_files(const std::string& host_path) {
  // The new file goes beside the file a link names, so that directory must take it.
  char real_path[PATH_MAX];
  const std::string file = realpath(host_path.c_str(), real_path) != nullptr ? real_path : host_path;
  const size_t slash = file.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
  return faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool host_file_writable(const std::string& host_path, const struct stat& info) {
  const uid_t user = geteuid();
  return (user == 0 || info.st_uid == user) && faccessat(AT_FDCWD, host_path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool host_replaceable(const std::string& host_path, const struct stat& info) {
  return host_file_writable(host_path, info) && host_directory_takes_files(host_path);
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
