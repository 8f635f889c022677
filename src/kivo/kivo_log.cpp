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

void KivoLog::line_from(std::string_view source, std::string_view text) { lines_from(source, {std::string(text)}); }

void KivoLog::lines_from(std::string_view source, const std::vector<std::string>& texts) {
  if (texts.empty()) {
    return;
  }
  std::string prefix = log_stamp(clock_.now_ms());
  prefix.push_back(' ');
  prefix.append(source);
  prefix.append(": ");
  std::string entries;
  for (size_t i = 0; i < texts.size(); ++i) {
    entries.append(prefix);
    entries.append(texts[i]);
    entries.push_back('\n');
    // Blocks well below the cap, so that the log stays near it.
    if (entries.size() >= block_bytes || i + 1 == texts.size()) {
      write_entries(entries);
      entries.clear();
    }
  }
}

void KivoLog::write_entries(std::string_view entries) {
  // Lines that cannot be written (disk full) are lost; the run goes on.
  file_.append(entries);
  if (echo_) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, entries.data(), entries.size());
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
