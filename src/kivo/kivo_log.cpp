#include "kivo/kivo_log.h"

#include <unistd.h>

#include "platform/dos/resident_block_file.h"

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
  std::string prefix = iso_moment(clock_.now_ms(), line_stamp);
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
