// How long END and HOME take in the log viewer on a log of 1,000,000 entries
// (150 MB, written to a temporary directory and removed afterwards); goal:
// under 50 ms each. Each figure runs from the key's delivery to the viewer's
// next wait for a key, drawing included.
// Usage: log_viewer_bench [entries]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/types.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/video.h"
#include "runlog/log_record.h"
#include "runlog/view_run_log.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "support/fake_host.h"

namespace {

using Clock = std::chrono::steady_clock;

// The fake host, noting for each key handed over the time until the program
// next looks for a key.
class TimingHost : public FakeHost {
 public:
  std::vector<double> key_ms;
  // The current line's number as shown when each key came.
  std::vector<std::string> shown_current;

  bool poll_key(int timeout_ms, DosKey& key) override {
    if (key_given_) {
      key_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - given_at_).count());
      key_given_ = false;
    }
    const bool got = FakeHost::poll_key(timeout_ms, key);
    if (got) {
      shown_current.push_back(screen_text(19, 40, 10));
      key_given_ = true;
      given_at_ = Clock::now();
    }
    return got;
  }

 private:
  bool key_given_ = false;
  Clock::time_point given_at_{};
};

// The log written in blocks of entries, each entry naming its number.
void write_log(const std::filesystem::path& path, long entries) {
  std::ofstream file(path, std::ios::binary);
  const LogHeader header;
  file.write(reinterpret_cast<const char*>(&header), sizeof header);
  LogEntry entry;
  entry.program_type = ProgramType::exe;
  std::memcpy(entry.start_time, " 9:05A", 6);
  std::memcpy(entry.start_date, "01-02-27", 8);
  entry.status = static_cast<char>(LogStatus::finished);
  std::string block;
  for (long k = 1; k <= entries; ++k) {
    std::snprintf(entry.command_text, sizeof entry.command_text, "C:\\JOBS\\PROG%ld", k);
    block.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    if (block.size() >= (1 << 20) || k == entries) {
      file << block;
      block.clear();
    }
  }
}

// Whether a figure as the viewer shows it (decimal, or rounded down to
// thousands, millions or billions with K, M or G) stands for value.
bool figure_shows(const std::string& figure, long value) {
  char* end = nullptr;
  const long number = std::strtol(figure.c_str(), &end, 10);
  long unit = 1;
  if (*end == 'K' || *end == 'M' || *end == 'G') {
    unit = *end == 'K' ? 1000 : *end == 'M' ? 1000000 : 1000000000;
  }
  return end != figure.c_str() && value >= number * unit && value < (number + 1) * unit;
}

}  // namespace

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int rounds = 5;
  TempDrive drive('C');
  std::filesystem::create_directories(drive.root() / "VELMAK");
  std::filesystem::create_directories(drive.root() / "JOBS");
  write_log(drive.root() / "VELMAK" / "VELMAK.LOG", entries);

  TimingHost timing;
  set_host(&timing);
  video_reset();
  trim_messages();
  drive_map_set(2, drive.root().string());
  drive_map_change_directory("C:\\JOBS");
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  std::strcpy(screen.current_path, "C:\\JOBS");
  screen.current_window = window::main_menu;
  for (int i = 0; i < rounds; ++i) {
    timing.push_extended(key::end);
    timing.push_extended(key::home);
  }
  timing.push_key(key::escape);
  view_run_log();
  set_host(nullptr);

  // Every key but the last, ESC, alternates END and HOME.
  double end_ms = 0;
  double home_ms = 0;
  for (size_t i = 0; i + 1 < timing.key_ms.size(); ++i) {
    double& slowest = i % 2 == 0 ? end_ms : home_ms;
    slowest = std::max(slowest, timing.key_ms[i]);
  }
  // The key after the first END finds the last entry current.
  const std::string after_end = timing.shown_current.size() > 1 ? timing.shown_current[1] : "";
  std::printf("log viewer, %ld entries (%.0f MB): END %.2f ms, HOME %.2f ms (slowest of %d; goal under 50 ms)\n",
              entries, static_cast<double>(entries + 1) * 150 / 1e6, end_ms, home_ms, rounds);
  std::printf("current line after END: %s\n", after_end.c_str());
  return end_ms < 50 && home_ms < 50 && figure_shows(after_end, entries) ? 0 : 1;
}
