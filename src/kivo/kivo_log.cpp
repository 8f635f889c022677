#include "kivo/kivo_log.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/dos/resident_block_file.h"
#include "platform/host/iso_moment.h"

bool KivoLog::open(const std::string& path, std::string& error) { return file_.open(path, error); }

void KivoLog::reopen() {
  std::string error;
  if (!file_.reopen(error)) {
    line(error + "; the log goes on in the file it had");
  }
}

void KivoLog::line_from(std::string_view source, std::string_view text) {
  std::string entry = log_stamp(clock_.now_ms());
  entry.push_back(' ');
  entry.append(source);
  entry.append(": ");
  entry.append(text);
  entry.push_back('\n');
  // A line that cannot be written (disk full) is lost; the run goes on.
  file_.append(entry);
  if (echo_) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, entry.data(), entry.size());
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

std::string log_stamp(int64_t moment_ms) {
  const std::string moment = iso_moment(moment_ms);
  constexpr size_t seconds_end = 19;  // "YYYY-MM-DDTHH:MM:SS"
  if (moment.size() < seconds_end) {
    return moment;
  }
  char milliseconds[8] = {};
  std::snprintf(milliseconds, sizeof milliseconds, ".%03d", static_cast<int>((moment_ms % 1000 + 1000) % 1000));
  return moment.substr(0, seconds_end) + milliseconds + moment.substr(seconds_end);
}

std::string printable(std::string_view text, std::string_view kept) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 || byte == 0x7f) && kept.find(c) == std::string_view::npos) {
      char escape[5] = {};
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}
