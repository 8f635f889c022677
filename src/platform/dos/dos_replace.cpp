#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/dos/dos_file.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/host_files.h"
#include "platform/host/host_replace.h"

namespace {

// The host file a replacement writes: the existing one, or a new name in an
// existing directory unless the old file is to be kept.
std::optional<std::string> replacement_target(const char* dos_path, bool keep_old) {
  if (const std::optional<std::string> existing = resolve_existing(dos_path)) {
    const std::optional<struct stat> info = host_stat(*existing);
    if (info && (host_read_only(*info) || !host_replaceable(*existing, *info))) {
      errno = EACCES;
      return std::nullopt;
    }
    return existing;
  }
  if (keep_old) {
    errno = ENOENT;
    return std::nullopt;
  }
  return resolve_for_create(dos_path);
}

}  // namespace

bool dos_replace_file(const char* dos_path, bool keep_old, const std::function<bool(std::FILE*)>& write_contents) {
  const std::optional<std::string> target = dos_path == nullptr ? std::nullopt : replacement_target(dos_path, keep_old);
  HostReplacement replacement;
  if (!target || !host_begin_replace(*target, keep_old, replacement)) {
    return false;
  }
  // The stream has a descriptor of its own, so that closing it leaves the new file open for its sync.
  const int stream_fd = dup(replacement.fd);
  std::FILE* stream = stream_fd < 0 ? nullptr : fdopen(stream_fd, "r+b");
  if (stream == nullptr) {
    if (stream_fd >= 0) {
      close(stream_fd);
    }
    host_abandon_replace(replacement);
    return false;
  }
  const bool written = write_contents(stream);
  if (std::fclose(stream) != 0 || !written) {
    host_abandon_replace(replacement);
    return false;
  }
  return host_finish_replace(replacement);
}

bool dos_set_file_end(std::FILE* stream, long length) {
  return stream != nullptr && length >= 0 && std::fflush(stream) == 0 && ftruncate(fileno(stream), length) == 0 &&
         std::fseek(stream, length, SEEK_SET) == 0;
}
