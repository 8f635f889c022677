#include "platform/dos/resident_drives.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/resident.h"
#include "platform/dos/resident_block_file.h"
#include "platform/host/time_zone.h"

namespace {

using DriveRoots = std::array<std::string, dos_drive_count>;

constexpr std::string_view zone_line_key = "TZ=";

// A root with a line break in it cannot be told in one line: left out, the
// scheduler refuses what lies on that drive rather than guess.
std::string drive_line(int drive, const std::string& root) {
  if (root.empty() || root.find('\n') != std::string::npos) {
    return "";
  }
  return std::string{static_cast<char>('A' + drive)} + "=" + root + "\n";
}

std::string drive_map_text() {
  std::string text;
  for (int d = 0; d < dos_drive_count; ++d) {
    text += drive_line(d, drive_map_root(d));
  }
  const std::string zone = zone_name();
  if (zone.find('\n') == std::string::npos) {
    text += std::string{zone_line_key} + zone + "\n";
  }
  return text;
}

DriveRoots read_drive_map_text(std::string_view text) {
  DriveRoots roots;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.size() > 2 && line[0] >= 'A' && line[0] <= 'Z' && line[1] == '=') {
      roots[line[0] - 'A'] = line.substr(2);
    }
  }
  return roots;
}

// nullopt when the file is missing, as an older resident left it.
std::optional<std::string> recorded_text() {
  std::ifstream in{resident_drives_path(), std::ios::binary};
  if (!in) {
    return std::nullopt;
  }
  return std::string{std::istreambuf_iterator<char>{in}, {}};
}

std::optional<DriveRoots> recorded_resident_drives() {
  const std::optional<std::string> text = recorded_text();
  return text ? std::optional<DriveRoots>{read_drive_map_text(*text)} : std::nullopt;
}

// Drives the record and this map both have, on other host directories.
std::vector<int> drives_otherwise(const DriveRoots& recorded) {
  std::vector<int> drives;
  for (int d = 0; d < dos_drive_count; ++d) {
    const std::string here = drive_map_root(d);
    if (!recorded[d].empty() && !here.empty() && recorded[d] != here) {
      drives.push_back(d);
    }
  }
  return drives;
}

// Replaces the record at once, so that a reader sees the old map or the new.
bool write_drive_record(const std::string& text, std::string& error) {
  const std::string path = resident_drives_path();
  const std::string fresh = path + ".new";
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool written = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = fd >= 0 && close(fd) == 0 && written;
  if (!written || std::rename(fresh.c_str(), path.c_str()) != 0) {
    error = "cannot record the drive map in " + path + ": " + std::strerror(errno);
    unlink(fresh.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string resident_drives_path() {
  const std::string directory = state_directory();
  return directory.empty() ? std::string{} : directory + "/drives";
}

bool record_resident_drives(std::string& error) {
  if (write_drive_record(drive_map_text(), error)) {
    return true;
  }
  // A map of an earlier load must not stand for this one.
  unlink(resident_drives_path().c_str());
  return false;
}

bool resident_takes_drive(int drive) {
  const std::optional<std::string> text = recorded_text();
  const std::optional<DriveRoots> recorded = text ? std::optional{read_drive_map_text(*text)} : std::nullopt;
  if (!recorded || drive < 0 || drive >= dos_drive_count || (*recorded)[drive] == drive_map_root(drive)) {
    return true;
  }
  if (!(*recorded)[drive].empty() || !drives_otherwise(*recorded).empty()) {
    return false;
  }
  // The rest of the record, the resident's zone too, stays as it loaded it.
  const std::string line = drive_line(drive, drive_map_root(drive));
  std::string ignored;
  return !line.empty() && write_drive_record(*text + line, ignored);
}

std::vector<int> resident_drives_otherwise() {
  const std::optional<DriveRoots> recorded = recorded_resident_drives();
  return recorded ? drives_otherwise(*recorded) : std::vector<int>{};
}

bool map_resident_drives() {
  const std::optional<DriveRoots> recorded = recorded_resident_drives();
  if (!recorded) {
    return false;
  }
  drive_map_clear();
  for (int d = 0; d < dos_drive_count; ++d) {
    if (!(*recorded)[d].empty()) {
      drive_map_set(d, (*recorded)[d]);
    }
  }
  return true;
}

std::optional<std::string> resident_zone() {
  const std::optional<std::string> text = recorded_text();
  if (!text) {
    return std::nullopt;
  }
  const size_t at = text->starts_with(zone_line_key) ? 0 : text->find("\n" + std::string{zone_line_key});
  if (at == std::string::npos) {
    return std::nullopt;
  }
  const size_t begin = text->find('=', at) + 1;
  return text->substr(begin, text->find('\n', begin) - begin);
}
