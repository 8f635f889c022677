/*
 * Opens host files by DOS path and C mode, and stamps open streams so that two states of a file
 * can be compared. The mode is parsed first, because whether it creates decides how the path is
 * resolved. The file is then checked by name, opened, checked again through its descriptor, and
 * only after that emptied and wrapped in a stream.
 */
#include "platform/dos/dos_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/dos/drive_map.h"
#include "platform/dos/host_files.h"

namespace {

struct OpenMode {
  int flags = 0;
  bool writes = false;
  bool creates = false;
  // Kept apart from flags, since O_TRUNC would empty the file before the checks on the descriptor.
  bool truncates = false;
};

std::optional<OpenMode> parse_mode(const char* mode) {
  OpenMode result;
  bool update = false;
  if (mode[0] == '\0') {
    return std::nullopt;
  }
  // "r+b" and "rb+" give the same result; a second main letter, as in "rw", is refused.
  for (const char* c = mode + 1; *c != '\0'; ++c) {
    if (*c == '+') {
      update = true;
    } else if (*c != 'b' && *c != 't') {
      return std::nullopt;
    }
  }
  switch (mode[0]) {
    case 'r':
      result.flags = update ? O_RDWR : O_RDONLY;
      result.writes = update;
      break;
    case 'w':
      result.flags = update ? O_RDWR : O_WRONLY;
      result.writes = result.creates = result.truncates = true;
      break;
    case 'a':
      result.flags = (update ? O_RDWR : O_WRONLY) | O_APPEND;
      result.writes = result.creates = true;
      break;
    default:
      return std::nullopt;
  }
  return result;
}

std::FILE* refuse(int error) {
  errno = error;
  return nullptr;
}

}  // namespace

std::FILE* dos_fopen(const char* dos_path, const char* mode) {
  const std::optional<OpenMode> open_mode = mode == nullptr ? std::nullopt : parse_mode(mode);
  if (dos_path == nullptr || !open_mode) {
    return refuse(EINVAL);
  }
  const std::optional<std::string> host_path =
      open_mode->creates ? resolve_for_create(dos_path) : resolve_existing(dos_path);
  if (!host_path) {
    return refuse(ENOENT);
  }
  // The read-only test comes before the open, so that not even root truncates such a file.
  const std::optional<struct stat> before = host_stat(*host_path);
  if (before && open_mode->writes && host_read_only(*before)) {
    return refuse(EACCES);
  }
  // O_NONBLOCK keeps a FIFO from stopping the program before it is refused below.
  const int fd =
      open(host_path->c_str(), open_mode->flags | (open_mode->creates ? O_CREAT : 0) | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    return nullptr;
  }
  struct stat info {};
  // Tested on the descriptor, as the name may have changed hands since the first look. A file that
  // did not exist then is exempt from the read-only test.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (open_mode->writes && before && host_read_only(info))) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
    close(fd);
    return refuse(error);
  }
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || (open_mode->truncates && ftruncate(fd, 0) != 0)) {
    // close may overwrite errno, so the cause is saved first.
    const int error = errno;
    close(fd);
    return refuse(error);
  }
  // From here the stream owns the descriptor; only a failed fdopen leaves it to be closed here.
  std::FILE* stream = fdopen(fd, mode);
  if (stream == nullptr) {
    close(fd);
  }
  return stream;
}

std::optional<DosFileStamp> dos_file_stamp(std::FILE* stream) {
  // Bytes still in the stream's buffer are not counted in the size.
  struct stat info {};
  if (stream == nullptr || fstat(fileno(stream), &info) != 0) {
    return std::nullopt;
  }
  return DosFileStamp{static_cast<uint64_t>(info.st_ino), static_cast<uint64_t>(info.st_size),
                      static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}
