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

#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/resident.h"
#include "platform/dos/resident_block_file.h"
#include "platform/host/time_zone.h"

namespace {

using DriveRoots = std::array<std::string, dos_drive_count>;

constexpr std::string_view zone_line_key = "TZ=";

std::string drive_map_text() {
  std::string text;
  for (int d = 0; d < dos_drive_count; ++d) {
    const std::string root = drive_map_root(d);
    // A root with a line break in it cannot be told in one line: left out, the
    // scheduler refuses what lies on that drive rather than guess.
    if (!root.empty() && root.find('\n') == std::string::npos) {
      text += std::string{static_cast<char>('A' + d)} + "=" + root + "\n";
    }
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

}  // namespace

std::string resident_drives_path() {
  const std::string directory = state_directory();
  return directory.empty() ? std::string{} : directory + "/drives";
}

bool record_resident_drives(std::string& error) {
  const std::string path = resident_drives_path();
  const std::string fresh = path + ".new";
  const std::string text = drive_map_text();
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool written = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = fd >= 0 && close(fd) == 0 && written;
  if (!written || std::rename(fresh.c_str(), path.c_str()) != 0) {
    error = "cannot record the drive map in " + path + ": " + std::strerror(errno);
    unlink(fresh.c_str());
    // A map of an earlier load must not stand for this one.
    unlink(path.c_str());
    return false;
  }
  return true;
}

bool resident_maps_drive_alike(int drive) {
  const std::optional<DriveRoots> recorded = recorded_resident_drives();
  return !recorded || drive < 0 || drive >= dos_drive_count || (*recorded)[drive] == drive_map_root(drive);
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
