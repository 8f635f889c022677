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
#include "platform/drive_map.h"
#include "platform/video.h"
#include "runlog/view_run_log.h"
#include "schedule/schedule_record.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "support/fake_host.h"

namespace {

using Clock = std::chrono::steady_clock;

// Passes everything to the fake host and notes, for each key handed over, the
// time until the program next looks for a key.
class TimingHost : public Host {
 public:
  explicit TimingHost(FakeHost& inner) : inner_(inner) {}

  std::vector<double> key_ms;
  // The current line's number as shown when each key came.
  std::vector<std::string> shown_current;

  HostDateTime now() override { return inner_.now(); }
  bool poll_key(int timeout_ms, DosKey& key) override {
    if (key_given_) {
      key_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - given_at_).count());
      key_given_ = false;
    }
    const bool got = inner_.poll_key(timeout_ms, key);
    if (got) {
      shown_current.push_back(screen_text(19, 40, 10));
      key_given_ = true;
      given_at_ = Clock::now();
    }
    return got;
  }
  void present(const VideoScreen& screen) override { inner_.present(screen); }
  void begin_full_screen() override { inner_.begin_full_screen(); }
  void write_plain(const char* text, size_t length) override { inner_.write_plain(text, length); }
  void bell() override { inner_.bell(); }
  bool country_record(uint8_t record[34]) override { return inner_.country_record(record); }
  [[noreturn]] void end_program(int status) override { throw ProgramEnded{status}; }

 private:
  FakeHost& inner_;
  bool key_given_ = false;
  Clock::time_point given_at_{};
};

std::string log_header() {
  std::string header(150, '\0');
  std::memcpy(header.data(), "VELMAK  .LOG", 12);
  header[13] = '\x1a';
  header[145] = '&';
  return header;
}

// The log written in blocks of entries, each entry naming its number.
void write_log(const std::filesystem::path& path, long entries) {
  std::ofstream file(path, std::ios::binary);
  file << log_header();
  std::string block;
  for (long k = 1; k <= entries; ++k) {
    ScheduleRecord line;
    line.program_type = ProgramType::exe;
    std::snprintf(line.command_text, sizeof line.command_text, "C:\\JOBS\\PROG%ld", k);
    std::memcpy(line.start_time, " 9:05A", 6);
    std::memcpy(line.start_date, "01-02-27", 8);
    line.how_often[0] = 'F';
    block.append(reinterpret_cast<const char*>(&line), sizeof line);
    if (block.size() >= (1 << 20) || k == entries) {
      file << block;
      block.clear();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int rounds = 5;
  TempDrive drive('C');
  std::filesystem::create_directories(drive.root() / "VELMAK");
  std::filesystem::create_directories(drive.root() / "JOBS");
  write_log(drive.root() / "VELMAK" / "VELMAK.LOG", entries);

  FakeHost fake;
  TimingHost timing(fake);
  set_host(&timing);
  video_reset();
  trim_messages();
  drive_map_set(2, drive.root().string());
  drive_map_change_directory("C:\\JOBS");
  std::strcpy(scheduler_dir, "C:\\VELMAK");
  std::strcpy(current_path, "C:\\JOBS");
  current_window = window::main_menu;
  for (int i = 0; i < rounds; ++i) {
    fake.push_extended(key::end);
    fake.push_extended(key::home);
  }
  fake.push_key(key::escape);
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
  return end_ms < 50 && home_ms < 50 && std::atol(after_end.c_str()) == entries ? 0 : 1;
}
