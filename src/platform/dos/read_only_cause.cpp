#include "platform/dos/read_only_cause.h"

#include <optional>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/host_files.h"

ReadOnlyCause read_only_cause(const char* dos_path) {
  const std::optional<std::string> host_path = dos_path == nullptr ? std::nullopt : resolve_existing(dos_path);
  const std::optional<struct stat> info = host_path ? host_stat(*host_path) : std::nullopt;
  if (!info || (dos_attributes(*host_path, *info) & attribute_read_only) == 0) {
    return ReadOnlyCause::not_read_only;
  }
  if (!host_read_only(*info) && host_file_writable(*host_path, *info)) {
    return ReadOnlyCause::directory;
  }
  return ReadOnlyCause::file;
}
