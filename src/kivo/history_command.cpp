/*
 * Reads the options after --history, then prints the recorded runs as text or JSON, cut to the
 * newest ones when a tail is given.
 */
#include "kivo/history_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kivo/history_text.h"
#include "platform/dos/history_file.h"

std::optional<HistoryOptions> history_options(int count, char** words) {
  HistoryOptions options;
  for (int i = 0; i < count; ++i) {
    // A repeated option fails its test here and ends in the refusal below.
    if (std::strcmp(words[i], "--json") == 0 && !options.json) {
      options.json = true;
    } else if (std::strcmp(words[i], "--tail") == 0 && !options.tail && i + 1 < count) {
      char* end = nullptr;
      errno = 0;
      const long tail = std::strtol(words[++i], &end, 10);
      // The whole word must be a number in range: "10x" leaves an unread x and is refused, while 0
      // is valid and shows no runs.
      if (errno != 0 || end == words[i] || *end != '\0' || tail < 0) {
        return std::nullopt;
      }
      options.tail = tail;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

int show_history(const HistoryOptions& options) {
  std::vector<HistoryRecord> records = read_history();
  // The size test keeps the iterator arithmetic in bounds. Of 5 records, a tail of 2 erases the
  // first 3; a tail of 9 erases none.
  if (options.tail && static_cast<size_t>(*options.tail) < records.size()) {
    records.erase(records.begin(), records.end() - *options.tail);
  }
  const std::string shown = options.json ? history_json(records) : history_text(records);
  std::fputs(shown.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
