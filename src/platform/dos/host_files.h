// The host side of DOS names: finding a DOS name among a host directory's
// entries, and what DOS would report of a host file.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// host_dir joined with one more name.
std::string host_join(const std::string& host_dir, const std::string& name);
// What a DOS name reaches in a host directory. Where entries differ only in
// letter case ("docs", "DOCS") one DOS name stands for all of them, and it is
// always the same one, however the name was typed: the upper-case spelling
// when it exists, else the byte-wise smallest. An entry's own DOS name wins
// over another's alias; an alias two entries share reaches neither.
struct EntryLookup {
  std::optional<std::string> host_name;
  std::vector<std::string> sharing;  // the entries that share the alias, when it reaches none
};
EntryLookup look_up_entry(const std::string& host_dir, const std::string& dos_name);

struct DosEntry {
  std::string dos_name;  // upper case
  std::string host_name;
};
// The entries of a host directory that DOS names reach, once per name, in
// the order of their host names.
std::vector<DosEntry> dos_entries(const std::string& host_dir);
// Entry names of a host directory in byte order, without "." and ".."; empty when unreadable.
std::vector<std::string> list_host_directory(const std::string& host_dir);

bool host_is_directory(const std::string& host_path);
std::optional<struct stat> host_stat(const std::string& host_path);
// DOS keeps one read-only flag; the owner's write permission stands for it,
// which DOS obeys even for root.
bool host_read_only(const struct stat& info);
// Whether the directory that holds the file (the one a link names) takes a
// new file from this user, as writing the file anew needs.
bool host_directory_takes_files(const std::string& host_path);
// Whether this user may write the file itself: own it (or be root), and the
// mode, the mount and its flags let the write through.
bool host_file_writable(const std::string& host_path, const struct stat& info);
// Whether this user can write the file anew in its place: write it, add a file
// beside it and give that file the old one's owner. Another user's file, a
// read-only mount or an immutable file fail this, whatever the mode says.
bool host_replaceable(const std::string& host_path, const struct stat& info);
// The DOS attribute byte of a host file or directory; a file this user cannot
// replace reads as read-only, since every save replaces the file.
uint8_t dos_attributes(const std::string& host_path, const struct stat& info);
