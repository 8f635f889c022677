// The drive, directory and attribute services of INT 21h over the drive map.
#include <cstring>
#include <optional>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/host_files.h"

namespace {

constexpr int16_t dos_path_not_found = 3;
constexpr int16_t dos_invalid_drive = 15;

}  // namespace

int16_t select_drive(int16_t drive) {
  // An unmapped drive is left unselected, and DOS still answers with LASTDRIVE.
  drive_map_set_current_drive(drive);
  return static_cast<int16_t>(drive_map_last_drive());
}

int16_t get_current_drive() { return static_cast<int16_t>(drive_map_current_drive()); }

int16_t change_directory(const char* path) {
  if (path == nullptr || !drive_map_change_directory(path)) {
    return dos_path_not_found;
  }
  return 0;
}

bool enter_directory(const char* path) {
  const char letter = path[0];
  if (letter < 'A' || letter > 'Z') {
    return false;
  }
  select_drive(static_cast<int16_t>(letter - 'A'));
  return change_directory(path) == 0;
}

int16_t get_current_directory(char* buffer, int16_t drive) {
  if (buffer == nullptr) {
    return dos_invalid_drive;
  }
  // An invalid drive leaves an empty text rather than whatever the buffer held.
  buffer[0] = '\0';
  if (!drive_mapped(drive)) {
    return dos_invalid_drive;
  }
  const std::string directory = drive_map_directory(drive).substr(0, dos_directory_max);
  std::memcpy(buffer, directory.c_str(), directory.size() + 1);
  return 0;
}

int16_t get_file_attributes(const char* path) {
  const std::optional<std::string> host_path = path == nullptr ? std::nullopt : resolve_existing(path);
  const std::optional<struct stat> info = host_path ? host_stat(*host_path) : std::nullopt;
  return info ? dos_attributes(*host_path, *info) : int16_t{-1};
}
