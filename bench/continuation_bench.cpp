// How long continuation mode takes from being started to the next hand-over,
// on a schedule of ten lines (goal: under 20 ms).
// Usage: continuation_bench [VELMAK_PROGRAM [runs]]
// It times continuation mode twice: called in this process over the fake host,
// and as the installed program started the way KIVO starts it. A resident
// stand-in holds the block, so every run hands its request over for real.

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
#include <vector>

#include "app/program_entry.h"
#include "platform/dos/drive_map.h"
#include "platform/host/install_record.h"
#include "support/fake_host.h"
#include "support/resident_fixture.h"

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

std::string date_text(const std::tm& day) {
  char text[40] = {};
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", day.tm_mon + 1, day.tm_mday, day.tm_year % 100);
  return text;
}

// Line 0 due a minute ago (its job has just run), nine lines due tomorrow, one
// a minute from 10:01A, every day: each run marks line 0, moves it on a day,
// sorts and hands the new line 0 over.
std::string ten_line_schedule(const std::tm& just_ran, const std::tm& tomorrow) {
  std::string bytes(150, '\0');
  bytes.replace(0, 12, "BENCH   .SKD");
  bytes[13] = '\x1a';
  for (int i = 0; i < 10; ++i) {
    std::string line(150, '\0');
    line[0] = 2;
    const std::string command = "C:\\UTIL\\JOB" + std::to_string(i) + " /A /B";
    line.replace(2, command.size(), command);
    char text[40] = {};
    if (i == 0) {
      const int hour = just_ran.tm_hour % 12 == 0 ? 12 : just_ran.tm_hour % 12;
      std::snprintf(text, sizeof text, "%2d:%02d%c", hour, just_ran.tm_min, just_ran.tm_hour < 12 ? 'A' : 'P');
    } else {
      std::snprintf(text, sizeof text, "10:%02dA", i);
    }
    line.replace(131, 6, text);
    line.replace(138, 8, date_text(i == 0 ? just_ran : tomorrow));
    line[147] = 'D';
    bytes += line;
  }
  return bytes;
}

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream{path, std::ios::binary | std::ios::trunc} << bytes;
}

struct Figures {
  double median_ms = 0;
  double worst_ms = 0;
};

Figures figures(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples.back()};
}

// What the resident program leaves before continuation mode: the request of
// line 0, whose job ran, no longer pending, and here a log without entries.
void left_as_line_zero_ran(const fs::path& root, const ResidentFixture& resident) {
  std::string request(390, '\0');
  const std::string tail = " /A /B";
  request[128] = static_cast<char>(tail.size());
  request.replace(129, tail.size() + 1, tail + "\r");
  request.replace(256, 7, "C:\\UTIL");
  request.replace(320, 8, "JOB0.EXE");
  resident.write(3, request);
  write_file(root / "VELMAK" / "VELMAK.LOG", "");
}

std::vector<std::string> relaunch_words(const std::string& program) {
  return {program, "VKCM", "C:\\JOBS", "BENCH", std::string(1, '\x01')};
}

double time_in_process(const fs::path& root, const std::string& schedule, const ResidentFixture& resident) {
  write_file(root / "JOBS" / "BENCH.SKD", schedule);
  left_as_line_zero_ran(root, resident);
  std::vector<std::string> words = relaunch_words("VELMAK.EXE");
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const auto started = Clock::now();
  velmak_main(static_cast<int>(words.size()), argv.data());
  return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

double time_program(const fs::path& root, const std::string& schedule, const std::string& program,
                    const ResidentFixture& resident) {
  write_file(root / "JOBS" / "BENCH.SKD", schedule);
  left_as_line_zero_ran(root, resident);
  std::vector<std::string> words = relaunch_words(program);
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir((root / "VELMAK").c_str()) != 0) {
      _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string source_program = argc > 1 ? argv[1] : VELMAK_BIN_DIR "/velmak";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
  TempDrive drive{'C'};
  ResidentFixture resident;
  setenv("VELMAK_DRIVE_C", drive.root().c_str(), 1);
  unsetenv("VELMAK_CLOCK_OFFSET");
  write_file(drive.root() / "VELMAK" / "VELMAK.LOG", "");

  const time_t tomorrow_seconds = std::time(nullptr) + 24 * 3600;
  std::tm tomorrow{};
  localtime_r(&tomorrow_seconds, &tomorrow);
  const time_t minute_ago_seconds = std::time(nullptr) - 60;
  std::tm minute_ago{};
  localtime_r(&minute_ago_seconds, &minute_ago);
  const std::string schedule = ten_line_schedule(minute_ago, tomorrow);

  FakeHost fake;
  const time_t now_seconds = std::time(nullptr);
  std::tm now{};
  localtime_r(&now_seconds, &now);
  fake.set_clock(HostDateTime{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, 0});
  set_host(&fake);
  drive_map_set(2, drive.root().string());
  InstallArea area{};
  std::strcpy(area.directory, "C:\\VELMAK");
  area.mark[0] = 1;
  set_installed_area(area);
  std::vector<double> in_process;
  for (int i = 0; i < runs; ++i) {
    in_process.push_back(time_in_process(drive.root(), schedule, resident));
  }
  set_host(nullptr);
  if (!fake.plain_output.empty()) {
    std::printf("continuation mode in process reported:\n%s\n", fake.plain_output.c_str());
    return 1;
  }
  const Figures inside = figures(in_process);
  std::printf("continuation mode in process:  median %.3f ms, worst %.3f ms over %d runs\n", inside.median_ms,
              inside.worst_ms, runs);

  const fs::path program = drive.root() / "VELMAK" / "VELMAK.EXE";
  std::error_code copy_error;
  fs::copy_file(source_program, program, copy_error);
  const InstallWriteResult installed = copy_error ? InstallWriteResult{false, copy_error.message()}
                                                  : write_install_record(program.string(), "C:\\VELMAK");
  if (!installed.ok) {
    std::printf("continuation mode as a program: %s cannot be installed (%s)\n", source_program.c_str(),
                installed.error.c_str());
    return 1;
  }
  std::vector<double> started;
  for (int i = 0; i < runs; ++i) {
    const double elapsed = time_program(drive.root(), schedule, program.string(), resident);
    if (elapsed < 0) {
      std::printf("continuation mode as a program: the run failed\n");
      return 1;
    }
    started.push_back(elapsed);
  }
  const Figures outside = figures(started);
  std::printf("continuation mode as a program: median %.3f ms, worst %.3f ms over %d runs (goal: under 20 ms)\n",
              outside.median_ms, outside.worst_ms, runs);
  const std::string block = resident.read(3, 390);
  std::printf("last hand-over: %s, %s\n", block.c_str() + 320,
              static_cast<uint8_t>(block[384]) == 1 ? "waiting" : "none");
  return 0;
}
