// A file of whole lines that only grows by appends, each made with one write,
// by any number of processes at once; past its cap it becomes NAME.1
// (replacing the one before) and a new one begins, so the two together never
// fill a disk.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

class CappedFile {
 public:
  static constexpr off_t cap_bytes = off_t{1} << 20;

  CappedFile() = default;
  ~CappedFile();
  CappedFile(const CappedFile&) = delete;
  CappedFile& operator=(const CappedFile&) = delete;

  // Opens for appending (0600, never through a symbolic link).
  bool open(const std::string& path, std::string& error);
  // Opens the path anew, for a file moved away; the old one stays in use when that fails.
  bool reopen(std::string& error) { return open_path(error); }
  // One write of the bytes (whole lines), after the rotation check; false when they were not all written.
  bool append(std::string_view bytes);
  int fd() const { return fd_; }

 private:
  bool open_path(std::string& error);
  bool path_names(const struct stat& open_file) const;
  void rotate_before(size_t adding);

  std::string path_;
  int fd_ = -1;
};
