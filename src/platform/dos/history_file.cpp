/*
 * Reads the run history back from the state directory, collecting the records of both files in one
 * vector.
 */
#include "platform/dos/history_file.h"

#include <fstream>

#include "platform/dos/resident_block_file.h"

std::string history_path() { return state_directory() + "/history"; }

namespace {

void read_records(const std::string& path, std::vector<HistoryRecord>& records) {
  std::ifstream in{path, std::ios::binary};
  std::string line;
  // A line without its line feed was being written when its writer died.
  while (std::getline(in, line) && !in.eof()) {
    // A line the parser refuses is skipped and reading goes on, so one damaged line costs only its
    // own record.
    if (std::optional<HistoryRecord> record = parse_history_line(line)) {
      records.push_back(std::move(*record));
    }
  }
}

}  // namespace

std::vector<HistoryRecord> read_history() {
  std::vector<HistoryRecord> records;
  read_records(history_path() + ".1", records);
  read_records(history_path(), records);
  return records;
}
