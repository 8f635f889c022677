// The built programs together: kivo resident in a temporary state directory,
// VELMAK.EXE installed in C:\VELMAK of a temporary drive, a schedule started
// with "-S" whose batch line falls due a few seconds later and whose continue
// line runs straight after it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "execution/engine_fixture.h"
#include "execution/resident.h"
#include "support/fake_host.h"
#include "support/resident_fixture.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path bin_dir = VELMAK_BIN_DIR;

std::string read_text(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

void write_text(const fs::path& path, const std::string& text, fs::perms permissions) {
  fs::create_directories(path.parent_path());
  std::ofstream{path, std::ios::binary} << text;
  fs::permissions(path, permissions);
}

// Asks every 20 ms, tries times at most.
bool comes_true(const std::function<bool()>& condition, int tries) {
  for (int i = 0; i < tries && !condition(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

// The texts the schedule stores for a moment: " 1:22P" and "12-22-26".
std::string time_text(const std::tm& moment) {
  const int hour = moment.tm_hour % 12 == 0 ? 12 : moment.tm_hour % 12;
  char text[40] = {};
  std::snprintf(text, sizeof text, "%2d:%02d%c", hour, moment.tm_min, moment.tm_hour < 12 ? 'A' : 'P');
  return text;
}

std::string date_text(const std::tm& moment) {
  char text[40] = {};
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", moment.tm_mon + 1, moment.tm_mday, moment.tm_year % 100);
  return text;
}

std::tm local_moment(time_t seconds) {
  std::tm moment{};
  localtime_r(&seconds, &moment);
  return moment;
}

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stand-in lets go of the block so that the real kivo takes it over.
    resident_.unload();
    state_ = resident_.state_dir();
    drive_ = drive_dir_.root();
    for (const char* program : {"velmak", "kivo", "command", "velmak-setdir"}) {
      ASSERT_TRUE(fs::exists(bin_dir / program)) << "build " << program << " first";
    }
    fs::create_directories(drive_ / "VELMAK");
    fs::copy_file(bin_dir / "velmak", drive_ / "VELMAK" / "VELMAK.EXE");
    fs::copy_file(bin_dir / "command", drive_ / "VELMAK" / "COMMAND.COM");
    ASSERT_EQ(run({(bin_dir / "velmak-setdir").string(), (drive_ / "VELMAK" / "VELMAK.EXE").string(), "C:\\VELMAK"},
                  state_, "setdir"),
              0);
    write_text(drive_ / "JOBS" / "FIRST.BAT", "echo first >> order.txt\n",
               fs::perms::owner_read | fs::perms::owner_write);
    write_text(drive_ / "JOBS" / "SECOND.COM", "#!/bin/sh\necho second >> order.txt\n", fs::perms::owner_all);
  }

  void TearDown() override {
    if (kivo_pid_ > 0) {
      kill(kivo_pid_, SIGTERM);
      waitpid(kivo_pid_, nullptr, 0);
    }
  }

  // The environment of the programs: this drive, this state directory, the
  // shifted clock, and no COMSPEC, so batch lines go to C:\VELMAK\COMMAND.COM.
  std::vector<std::string> environment() const {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (std::strncmp(*entry, "VELMAK_", 7) != 0 && std::strncmp(*entry, "COMSPEC=", 8) != 0) {
        entries.emplace_back(*entry);
      }
    }
    entries.push_back("VELMAK_STATE_DIR=" + state_.string());
    entries.push_back("VELMAK_DRIVE_C=" + drive_.string());
    entries.push_back("VELMAK_CLOCK_OFFSET=" + std::to_string(clock_offset_seconds_));
    return entries;
  }

  // Starts the program in the directory, its output appended to <name>.txt; the pid.
  pid_t spawn(std::vector<std::string> words, const fs::path& directory, const std::string& name) const {
    std::vector<std::string> entries = environment();
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    for (std::string& entry : entries) {
      envp.push_back(entry.data());
    }
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string output = (state_ / (name + ".txt")).string();
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      const int null_input = open("/dev/null", O_RDONLY);
      if (fd < 0 || null_input < 0 || chdir(directory.c_str()) != 0) {
        _exit(127);
      }
      dup2(null_input, 0);
      dup2(fd, 1);
      dup2(fd, 2);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    return pid;
  }

  int run(const std::vector<std::string>& words, const fs::path& directory, const std::string& name) const {
    const pid_t pid = spawn(words, directory, name);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string block() const { return read_text(state_ / "resident.block"); }
  std::string log() const { return read_text(drive_ / "VELMAK" / "VELMAK.LOG"); }
  std::string diagnostics() const {
    return "kivo.log:\n" + read_text(state_ / "kivo.log") + "velmak:\n" + read_text(state_ / "velmak.txt");
  }

  TempDrive drive_dir_{'C'};
  ResidentFixture resident_;
  fs::path drive_;
  fs::path state_;
  pid_t kivo_pid_ = -1;
  long clock_offset_seconds_ = 0;
};

std::string status_letters(const std::string& log) {
  std::string letters;
  for (size_t offset = 150 + 147; offset < log.size(); offset += 150) {
    letters += log[offset];
  }
  return letters;
}

std::string entry_field(const std::string& log, int entry, size_t offset) {
  return log.substr(150 * (entry + 1) + offset).c_str();
}

TEST_F(EndToEndTest, ABatchLineAndItsContinueLineRunAndTheScheduleWaitsForTheNextDay) {
  // The scheduler's clock stands at second 55, so the line falls due in five seconds.
  const time_t now = std::time(nullptr);
  clock_offset_seconds_ = ((55 - now % 60) + 60) % 60;
  const std::tm due = local_moment(now + clock_offset_seconds_ + 60);
  const std::tm next_day = local_moment(now + clock_offset_seconds_ + 60 + 24 * 3600);
  std::string schedule = header_record("E2E     .SKD");
  schedule += record_bytes(make_line({ProgramType::bat, "C:\\JOBS\\FIRST", time_text(due), date_text(due), "D"}));
  schedule += record_bytes(make_line({ProgramType::com, "C:\\JOBS\\SECOND", "C", "", ""}));
  write_text(drive_ / "JOBS" / "E2E.SKD", schedule, fs::perms::owner_read | fs::perms::owner_write);

  kivo_pid_ = spawn({(bin_dir / "kivo").string(), "-f"}, state_, "kivo");
  ASSERT_TRUE(comes_true([] { return find_resident() != 0; }, 250)) << diagnostics();

  ASSERT_EQ(run({(drive_ / "VELMAK" / "VELMAK.EXE").string(), "-S", "e2e"}, drive_ / "JOBS", "velmak"), 0);
  EXPECT_EQ(read_text(state_ / "velmak.txt"), "");
  // The log was missing: it is made with its header, and the hand-over is Waiting.
  EXPECT_EQ(log().substr(0, 14), std::string("VELMAK  .LOG\0\x1a", 14));
  EXPECT_EQ(status_letters(log()), "W");
  EXPECT_EQ(block()[3 + 384], 1);

  const auto cycle_done = [&] {
    const std::string bytes = block();
    return status_letters(log()) == "FFW" && bytes.size() > 390 && bytes[3 + 384] == 1;
  };
  ASSERT_TRUE(comes_true(cycle_done, 1000)) << diagnostics();

  EXPECT_EQ(read_text(drive_ / "JOBS" / "order.txt"), "first\nsecond\n");
  const std::string entries = log();
  EXPECT_EQ(entry_field(entries, 0, 138), date_text(due));
  EXPECT_EQ(entry_field(entries, 1, 2), "C:\\JOBS\\SECOND");
  EXPECT_EQ(entry_field(entries, 1, 138), date_text(due));  // stamped with the moment it ran
  EXPECT_EQ(entry_field(entries, 2, 138), date_text(next_day));

  const std::string file = read_text(drive_ / "JOBS" / "E2E.SKD");
  ASSERT_EQ(file.size(), 450u);
  EXPECT_EQ(std::string(file.c_str() + 150 + 138), date_text(next_day));
  EXPECT_EQ(std::string(file.c_str() + 300 + 131), "C");

  // Line 0 waits again, for the same minute of the next day.
  const std::string request = block().substr(3, 390);
  EXPECT_EQ(request.substr(1, static_cast<uint8_t>(request[0])), " VKCM C:\\JOBS E2E \x01");
  EXPECT_EQ(std::string(request.c_str() + 320), "C:\\VELMAK\\COMMAND.COM");
  EXPECT_EQ(request.substr(129, static_cast<uint8_t>(request[128])), " /CFIRST");
  uint32_t ticks = 0;
  for (int i = 3; i >= 0; --i) {
    ticks = (ticks << 8) | static_cast<uint8_t>(request[385 + i]);
  }
  EXPECT_GT(ticks, 1440u * 1092 - 1100);
  EXPECT_LT(ticks, 1572780u + 2 * 1092);
}

}  // namespace
