#include "platform/host/install_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/host/elf_sections.h"
#include "platform/host/host_replace.h"

namespace {

constexpr const char install_section[] = ".velmak_install";
constexpr int max_directory_length = install_dir_size - 1;

// The record inside the program image. It is written to the program file and
// never changed in memory; volatile keeps the compiler from taking its
// zeros for constants. Zero bytes in a section of their own still occupy the
// file, where the installer finds them.
__attribute__((section(".velmak_install"), used)) volatile uint8_t install_image[install_area_size] = {};

InstallArea area_copy{};
bool area_replaced = false;

InstallWriteResult write_failure(const std::string& error) { return {false, error}; }

std::string errno_text() { return std::strerror(errno); }

bool read_whole_file(const std::string& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  bytes.clear();
  char buffer[65536];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
    bytes.append(buffer, static_cast<size_t>(got > 0 ? got : 0));
  }
  close(fd);
  return got == 0;
}

// The patched copy takes the program file's place whole; a running program's
// file cannot be opened for writing, but it can be replaced.
InstallWriteResult replace_file(const std::string& target, const std::string& bytes, mode_t mode) {
  if (!host_replace_with_bytes(target, bytes, mode)) {
    return write_failure("Cannot replace " + target + ": " + errno_text() + ".");
  }
  return {true, ""};
}

}  // namespace

const InstallArea& installed_area() {
  if (!area_replaced) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&area_copy);
    for (int i = 0; i < install_area_size; ++i) {
      bytes[i] = install_image[i];
    }
  }
  return area_copy;
}

void set_installed_area(const InstallArea& area) {
  area_copy = area;
  area_replaced = true;
}

int16_t installed_mark() {
  const InstallArea& area = installed_area();
  return static_cast<int16_t>(area.mark[0] | (area.mark[1] << 8));
}

long find_install_record(const std::string& program_file) {
  return elf_section_offset(program_file, install_section, install_area_size);
}

InstallWriteResult write_install_record(const std::string& program_file, const std::string& directory) {
  return write_installed_copy(program_file, program_file, directory);
}

InstallWriteResult write_installed_copy(const std::string& program_file, const std::string& target,
                                        const std::string& directory) {
  if (directory.empty()) {
    return write_failure("No directory given.");
  }
  if (directory.size() > max_directory_length) {
    return write_failure("The directory is longer than " + std::to_string(max_directory_length) + " characters.");
  }
  if (directory.find('\0') != std::string::npos) {
    return write_failure("The directory holds a NUL character.");
  }
  // Replace the file itself, not a link to it.
  char real_path[PATH_MAX];
  if (realpath(program_file.c_str(), real_path) == nullptr) {
    return write_failure("Cannot find " + program_file + ": " + errno_text() + ".");
  }
  struct stat info {};
  if (stat(real_path, &info) != 0 || !S_ISREG(info.st_mode)) {
    return write_failure(program_file + " is not a plain file.");
  }
  // DOS would refuse to open a read-only program file for update.
  if (target == program_file && (info.st_mode & S_IWUSR) == 0) {
    return write_failure(program_file + " is read-only.");
  }
  const long offset = find_install_record(real_path);
  if (offset < 0) {
    return write_failure(program_file + " holds no installation record.");
  }
  std::string bytes;
  if (!read_whole_file(real_path, bytes) || bytes.size() < static_cast<size_t>(offset) + install_area_size) {
    return write_failure("Cannot read " + program_file + ".");
  }
  // Only the text, its zero and the mark change; what follows the zero stays.
  bytes.replace(static_cast<size_t>(offset), directory.size() + 1, directory.c_str(), directory.size() + 1);
  bytes[static_cast<size_t>(offset) + install_dir_size] = 1;
  bytes[static_cast<size_t>(offset) + install_dir_size + 1] = 0;
  return replace_file(target == program_file ? real_path : target, bytes, info.st_mode);
}
