#include "kivo/kivo_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/resident_block_file.h"

KivoLog::~KivoLog() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool KivoLog::open(const std::string& path, std::string& error) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void KivoLog::line(std::string_view text) const {
  std::string entry = format_moment(clock_.now_ms()) + " kivo: ";
  entry.append(text);
  entry.push_back('\n');
  // One write, so that lines of the programs cannot cut into it. A line that
  // cannot be written (disk full) is lost; the run goes on.
  if (fd_ >= 0) {
    [[maybe_unused]] const ssize_t written = write(fd_, entry.data(), entry.size());
  }
  if (echo_) {
    std::fwrite(entry.data(), 1, entry.size(), stderr);
  }
}

std::string kivo_log_path() { return state_directory() + "/kivo.log"; }

std::string format_moment(int64_t moment_ms) {
  const std::time_t seconds = static_cast<std::time_t>(moment_ms / 1000);
  std::tm fields{};
  localtime_r(&seconds, &fields);
  char text[40] = {};
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
  std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(moment_ms % 1000));
  return text;
}

std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char escape[5] = {};
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}
