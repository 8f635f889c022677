// How fast a job's output gets through its relay into kivo.log, beside the
// same lines through cat into /dev/null and through mawk stamping each line
// into a file (goal: the job runs within 3 times mawk's time).
// Usage: kivo_relay_throughput KIVO_PATH [megabytes]
// The job prints megabytes (default 100) of 80-byte lines and notes when it
// began and ended; its time is what the relay's pace costs it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kivo_bench_support.h"

namespace {

namespace fs = std::filesystem;

// 79 characters and the line feed, repeated.
std::string lines_command(long bytes) {
  return "yes 'relay bench line: 0123456789012345678901234567890123456789012345678901234' | head -c " +
         std::to_string(bytes);
}

double seconds_of(const std::string& command) {
  const int64_t began = now_us();
  if (std::system(command.c_str()) != 0) {
    return -1;
  }
  return static_cast<double>(now_us() - began) / 1e6;
}

std::vector<int64_t> read_numbers(const fs::path& path) {
  std::vector<int64_t> numbers;
  std::ifstream in{path};
  for (int64_t value = 0; in >> value;) {
    numbers.push_back(value);
  }
  return numbers;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Usage: kivo_relay_throughput KIVO_PATH [megabytes]\n");
    return 2;
  }
  const std::string kivo = fs::absolute(argv[1]).string();
  const long megabytes = argc >= 3 ? std::max(1L, std::atol(argv[2])) : 100;
  const long bytes = megabytes * 1000 * 1000;

  std::string pattern = (fs::temp_directory_path() / "kivo_relay_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = pattern;
  const fs::path drive = root / "c";
  const fs::path jobs = drive / "BENCH";
  setenv("VELMAK_STATE_DIR", (root / "state").c_str(), 1);
  fs::create_directories(jobs);
  std::ofstream{jobs / "PRINT.COM"} << "#!/bin/sh\ndate +%s%N >> times.txt\n"
                                    << lines_command(bytes) << "\ndate +%s%N >> times.txt\n";
  fs::permissions(jobs / "PRINT.COM", fs::perms::owner_all);
  std::ofstream{jobs / "VELMAK.EXE"} << "#!/bin/sh\n";
  fs::permissions(jobs / "VELMAK.EXE", fs::perms::owner_all);

  const double cat_s = seconds_of(lines_command(bytes) + " | cat > /dev/null");
  const double mawk_s =
      seconds_of(lines_command(bytes) + " | mawk '{ print strftime(\"%Y-%m-%dT%H:%M:%S\"), \"job 1:\", $0 }' > " +
                 (root / "mawk.txt").string());
  // The stamp taken once, as the relay takes it once a block: mawk's fastest.
  const double mawk_once_s = seconds_of(
      lines_command(bytes) + " | mawk -v stamp=\"$(date +%Y-%m-%dT%H:%M:%S)\" '{ print stamp, \"job 1:\", $0 }' > " +
      (root / "mawk.txt").string());
  fs::remove(root / "mawk.txt");
  const double mawk_best_s = std::min(mawk_s, mawk_once_s);

  const pid_t pid = start_kivo(kivo, drive, 0);
  double relay_s = -1;
  if (pid > 0 && wait_for(resident_found, 5000) &&
      hand_over({relaunch_text("C:\\BENCH", "BENCH", 1), "", "C:\\BENCH", "PRINT.COM", 1, "C:\\BENCH"}) &&
      wait_for([&] { return read_numbers(jobs / "times.txt").size() >= 2; }, 600000)) {
    const std::vector<int64_t> times = read_numbers(jobs / "times.txt");
    relay_s = static_cast<double>(times[1] - times[0]) / 1e9;
  }
  if (pid > 0) {
    stop_kivo(pid);
  }
  fs::remove_all(root);
  if (relay_s < 0 || mawk_s < 0 || mawk_once_s < 0) {
    std::fprintf(stderr, "the job or mawk did not run\n");
    return 1;
  }
  std::printf("%ld MB of 80-byte lines\n", megabytes);
  std::printf("  cat > /dev/null:                     %7.3f s\n", cat_s);
  std::printf("  mawk stamping each line, to a file: %7.3f s\n", mawk_s);
  std::printf("  mawk with one stamp, to a file:      %7.3f s\n", mawk_once_s);
  std::printf("  the job through its relay:           %7.3f s (%.1f MB/s), %.2f x the faster mawk (goal: 3 x): %s\n",
              relay_s, static_cast<double>(megabytes) / relay_s, relay_s / mawk_best_s,
              relay_s <= 3 * mawk_best_s ? "met" : "missed");
  return 0;
}
