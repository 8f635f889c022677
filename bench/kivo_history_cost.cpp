// What the run history costs a run: the relay's append of one record, after
// its program has ended (so it never moves a start), and the read of the
// whole history by kivo --status and skdtext --log.
// Usage: kivo_history_cost [records]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kivo/capped_file.h"
#include "kivo/run_history.h"
#include "kivo_bench_support.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int records = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 10000;
  std::string pattern = (fs::temp_directory_path() / "kivo_history_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  setenv("VELMAK_STATE_DIR", pattern.c_str(), 1);
  HistoryRecord record{0,
                       "C:\\JOBS",
                       "NIGHTLY",
                       2,
                       "C:\\JOBS\\BACKUP /ALL",
                       "C:\\JOBS\\BACKUP.COM /ALL",
                       1798199700000,
                       1798199700004,
                       1798199712345,
                       RunOutcome::exited,
                       0};
  const int64_t began = now_us();
  for (int i = 0; i < records; ++i) {
    record.run = static_cast<uint64_t>(i + 1);
    if (!append_history(record)) {
      std::fprintf(stderr, "the history could not be written\n");
      return 1;
    }
  }
  const double append_us = static_cast<double>(now_us() - began) / records;
  const int64_t read_began = now_us();
  const size_t read = read_history().size();
  const double read_ms = static_cast<double>(now_us() - read_began) / 1000;
  fs::remove_all(pattern);
  std::printf("append: %.1f us a record (%d records, capped at %lld bytes a file)\n", append_us, records,
              static_cast<long long>(CappedFile::cap_bytes));
  std::printf("read back: %zu records in %.1f ms\n", read, read_ms);
  return 0;
}
