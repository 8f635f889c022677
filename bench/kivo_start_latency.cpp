// How far after second 0 of the intended minute KIVO really starts a program
// (goal: under one tick, 55 ms), and the CPU it uses while it waits.
// Usage: kivo_start_latency [KIVO_PATH [samples]]   (default: the kivo of this build)
// Each sample shifts the scheduler clock so that the minute is two or three
// seconds away, hands over a one-minute request and lets KIVO start this
// program itself, which notes the moment it began.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kivo_bench_support.h"

namespace {

namespace fs = std::filesystem;

// Run by KIVO as STAMP.COM: the moment it began, appended to stamps.txt.
int stamp() {
  const int64_t began_us = now_us();
  std::ofstream{"stamps.txt", std::ios::app} << began_us << "\n";
  return 0;
}

std::vector<int64_t> read_stamps(const fs::path& path) {
  std::vector<int64_t> stamps;
  std::ifstream in{path};
  int64_t value = 0;
  while (in >> value) {
    stamps.push_back(value);
  }
  return stamps;
}

// CPU seconds of a process so far (user and system).
double cpu_seconds(pid_t pid) {
  std::ifstream in{"/proc/" + std::to_string(pid) + "/stat"};
  std::string field;
  unsigned long long ticks = 0;
  for (int i = 1; i <= 15 && in >> field; ++i) {
    if (i == 14 || i == 15) {
      ticks += std::stoull(field);
    }
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One sample: the lateness in microseconds, or nullopt on failure.
std::optional<int64_t> sample(const std::string& kivo, const fs::path& drive, bool measure_cpu) {
  const int64_t offset_seconds = (57 - now_us() / 1000000 % 60 + 60) % 60;
  const pid_t pid = start_kivo(kivo, drive, offset_seconds);
  if (pid < 0 || !wait_for(resident_found, 5000)) {
    std::fprintf(stderr, "kivo did not become resident\n");
    if (pid > 0) {
      stop_kivo(pid);
    }
    return std::nullopt;
  }
  const fs::path stamps = drive / "BENCH" / "stamps.txt";
  const size_t before = read_stamps(stamps).size();
  const int64_t shifted_us = now_us() + offset_seconds * 1000000;
  const int second = static_cast<int>(shifted_us / 1000000 % 60);
  const int64_t due_us = (shifted_us / 60000000 + 1) * 60000000 - offset_seconds * 1000000;
  const RequestParts parts{relaunch_text("C:\\BENCH", "BENCH", 1), " --stamp", "C:\\BENCH", "STAMP.COM",
                           scheduler_delay(0, 1, second),          "C:\\BENCH"};
  if (!hand_over(parts)) {
    stop_kivo(pid);
    return std::nullopt;
  }
  if (measure_cpu) {
    const double cpu_before = cpu_seconds(pid);
    const int64_t waited_from_us = now_us();
    std::this_thread::sleep_for(std::chrono::microseconds(std::max<int64_t>(due_us - now_us() - 200000, 0)));
    std::printf("KIVO waiting: %.3f s of CPU in %.1f s\n", cpu_seconds(pid) - cpu_before,
                static_cast<double>(now_us() - waited_from_us) / 1e6);
  }
  const bool ran = wait_for([&] { return read_stamps(stamps).size() > before; }, 10000);
  stop_kivo(pid);
  if (!ran) {
    std::fprintf(stderr, "the program did not run\n");
    return std::nullopt;
  }
  return read_stamps(stamps).back() - due_us;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--stamp") == 0) {
    return stamp();
  }

  const std::string kivo = fs::absolute(argc >= 2 ? argv[1] : VELMAK_BIN_DIR "/kivo").string();
  const int samples = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 5;

  std::string pattern = (fs::temp_directory_path() / "kivo_bench_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = pattern;
  const fs::path drive = root / "c";
  setenv("VELMAK_STATE_DIR", (root / "state").c_str(), 1);
  fs::create_directories(drive / "BENCH");
  fs::copy_file("/proc/self/exe", drive / "BENCH" / "STAMP.COM");
  std::ofstream{drive / "BENCH" / "VELMAK.EXE"} << "#!/bin/sh\n";
  fs::permissions(drive / "BENCH" / "VELMAK.EXE", fs::perms::owner_all);

  std::vector<int64_t> lateness_us;
  for (int i = 0; i < samples; ++i) {
    const std::optional<int64_t> late = sample(kivo, drive, i == 0);
    if (!late) {
      break;
    }
    std::printf("sample %d: started %.3f ms after second 0\n", i + 1, static_cast<double>(*late) / 1000);
    lateness_us.push_back(*late);
  }
  fs::remove_all(root);
  if (lateness_us.empty()) {
    return 1;
  }
  std::sort(lateness_us.begin(), lateness_us.end());
  const double worst_ms = static_cast<double>(lateness_us.back()) / 1000;
  std::printf("median %.3f ms, worst %.3f ms, earliest %.3f ms (goal: 0 to 55 ms): %s\n",
              static_cast<double>(lateness_us[lateness_us.size() / 2]) / 1000, worst_ms,
              static_cast<double>(lateness_us.front()) / 1000,
              lateness_us.front() >= 0 && worst_ms < 55 ? "met" : "missed");
  return 0;
}
