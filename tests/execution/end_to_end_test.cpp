// The built programs together: kivo resident in a temporary state directory,
// VELMAK.EXE installed in C:\VELMAK of a temporary drive, a schedule started
// with "-S" whose batch line falls due a few seconds later and whose continue
// line runs straight after it; also in a host directory whose name DOS cannot
// hold, reached through a drive letter of its own.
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
    entries.insert(entries.end(), more_variables_.begin(), more_variables_.end());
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
  std::vector<std::string> more_variables_;

  void run_batch_then_continue_cycle(const fs::path& jobs, const std::string& dos_jobs);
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

// A schedule in jobs (the host directory of dos_jobs, where velmak starts):
// a batch line due in a few seconds and a continue line after it. Both run,
// and the first line waits for the same minute of the next day.
void EndToEndTest::run_batch_then_continue_cycle(const fs::path& jobs, const std::string& dos_jobs) {
  write_text(jobs / "FIRST.BAT", "echo first >> order.txt\n", fs::perms::owner_read | fs::perms::owner_write);
  write_text(jobs / "SECOND.COM", "#!/bin/sh\necho second >> order.txt\n", fs::perms::owner_all);
  // The scheduler's clock stands at second 55, so the line falls due in five seconds.
  const time_t now = std::time(nullptr);
  clock_offset_seconds_ = ((55 - now % 60) + 60) % 60;
  const std::tm due = local_moment(now + clock_offset_seconds_ + 60);
  const std::tm next_day = local_moment(now + clock_offset_seconds_ + 60 + 24 * 3600);
  std::string schedule = header_record("E2E     .SKD");
  schedule += record_bytes(make_line({ProgramType::bat, dos_jobs + "\\FIRST", time_text(due), date_text(due), "D"}));
  schedule += record_bytes(make_line({ProgramType::com, dos_jobs + "\\SECOND", "C", "", ""}));
  write_text(jobs / "E2E.SKD", schedule, fs::perms::owner_read | fs::perms::owner_write);

  kivo_pid_ = spawn({(bin_dir / "kivo").string(), "-f"}, state_, "kivo");
  ASSERT_TRUE(comes_true([] { return find_resident() != 0; }, 250)) << diagnostics();

  ASSERT_EQ(run({(drive_ / "VELMAK" / "VELMAK.EXE").string(), "-S", "e2e"}, jobs, "velmak"), 0);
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

  EXPECT_EQ(read_text(jobs / "order.txt"), "first\nsecond\n");
  const std::string entries = log();
  EXPECT_EQ(entry_field(entries, 0, 138), date_text(due));
  EXPECT_EQ(entry_field(entries, 1, 2), dos_jobs + "\\SECOND");
  EXPECT_EQ(entry_field(entries, 1, 138), date_text(due));  // stamped with the moment it ran
  EXPECT_EQ(entry_field(entries, 2, 138), date_text(next_day));

  const std::string file = read_text(jobs / "E2E.SKD");
  ASSERT_EQ(file.size(), 450u);
  EXPECT_EQ(std::string(file.c_str() + 150 + 138), date_text(next_day));
  EXPECT_EQ(std::string(file.c_str() + 300 + 131), "C");

  // Line 0 waits again, for the same minute of the next day.
  const std::string request = block().substr(3, 390);
  EXPECT_EQ(request.substr(1, static_cast<uint8_t>(request[0])), " VKCM " + dos_jobs + " E2E \x01");
  EXPECT_EQ(std::string(request.c_str() + 320), "C:\\VELMAK\\COMMAND.COM");
  EXPECT_EQ(request.substr(129, static_cast<uint8_t>(request[128])), " /CFIRST");
  uint32_t ticks = 0;
  for (int i = 3; i >= 0; --i) {
    ticks = (ticks << 8) | static_cast<uint8_t>(request[385 + i]);
  }
  EXPECT_GT(ticks, 1440u * 1092 - 1100);
  EXPECT_LT(ticks, 1572780u + 2 * 1092);
}

TEST_F(EndToEndTest, ABatchLineAndItsContinueLineRunAndTheScheduleWaitsForTheNextDay) {
  run_batch_then_continue_cycle(drive_ / "JOBS", "C:\\JOBS");
}

TEST_F(EndToEndTest, TheCycleRunsInADirectoryWithABlankThroughADriveMappedOntoIt) {
  const fs::path my_docs = drive_ / "My Docs";
  more_variables_.push_back("VELMAK_DRIVE_D=" + my_docs.string());
  run_batch_then_continue_cycle(my_docs / "JOBS", "D:\\JOBS");
}

// Without the drive velmak ends at once, in every mode, says how to reach the
// directory, and neither works elsewhere nor writes anything.
TEST_F(EndToEndTest, StartedInADirectoryDosCannotNameVelmakSaysHowToReachIt) {
  const fs::path velmak = drive_ / "VELMAK" / "VELMAK.EXE";
  fs::create_directories(drive_ / "DOCS");
  const struct Case {
    fs::path directory;
    std::string reason;
  } cases[] = {
      {drive_ / "My Docs", "\"My Docs\" is no DOS name"},
      {drive_ / ".config" / "jobs", "\".config\" is no DOS name"},
      {drive_ / "a:b", "\"a:b\" is no DOS name"},
      {drive_ / "docs", "\"docs\" stands beside \"DOCS\""},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"-S", "week"}, {"week"}}) {
      SCOPED_TRACE(c.directory.string() + (arguments.empty() ? "" : " " + arguments.back()));
      fs::create_directories(c.directory);
      fs::remove(state_ / "velmak.txt");
      std::vector<std::string> words{velmak.string()};
      words.insert(words.end(), arguments.begin(), arguments.end());
      EXPECT_EQ(run(words, c.directory, "velmak"), 1);
      const std::string said = read_text(state_ / "velmak.txt");
      EXPECT_NE(said.find(c.reason), std::string::npos) << said;
      EXPECT_NE(said.find("VELMAK_DRIVE_D=\"" + c.directory.string() + "\" makes it D:\\."), std::string::npos) << said;
      EXPECT_EQ(said.find('\x1b'), std::string::npos) << "no screen was drawn";
      EXPECT_FALSE(fs::exists(drive_ / "VELMAK" / "VELMAK.LOG"));
      EXPECT_FALSE(fs::exists(c.directory / "WEEK.SKD"));
    }
  }
}

// Block writes made to fail with EIO by strace: every one, or only the third,
// which sets the pending flag after the directory and the request went in.
TEST_F(EndToEndTest, AFailedBlockWriteIsSaidEndsNonZeroAndLeavesNoWaitingEntry) {
  const fs::path strace = "/usr/bin/strace";
  if (!fs::exists(strace)) {
    GTEST_SKIP() << "needs " << strace;
  }
  const std::tm tomorrow = local_moment(std::time(nullptr) + 24 * 3600);
  std::string schedule = header_record("E2E     .SKD");
  schedule +=
      record_bytes(make_line({ProgramType::bat, "C:\\JOBS\\FIRST", time_text(tomorrow), date_text(tomorrow), "D"}));
  write_text(drive_ / "JOBS" / "E2E.SKD", schedule, fs::perms::owner_read | fs::perms::owner_write);
  kivo_pid_ = spawn({(bin_dir / "kivo").string(), "-f"}, state_, "kivo");
  ASSERT_TRUE(comes_true([] { return find_resident() != 0; }, 250)) << diagnostics();
  const struct {
    const char* injection;
    const char* letters;  // the log's status letters afterwards
  } rows[] = {
      {"pwrite64:error=EIO", ""},
      {"pwrite64:error=EIO:when=3", "C"},
  };
  for (const auto& row : rows) {
    const std::string name = std::string("velmak-") + row.injection;
    const int status =
        run({strace.string(), "-f", "-qq", "-o", "/dev/null", "-e", "trace=pwrite64", "-e",
             std::string("inject=") + row.injection, (drive_ / "VELMAK" / "VELMAK.EXE").string(), "-S", "e2e"},
            drive_ / "JOBS", name);
    const std::string output = read_text(state_ / (name + ".txt"));
    EXPECT_EQ(status, 1) << row.injection << "\n" << output;
    EXPECT_NE(output.find("CANNOT WRITE TO THE RESIDENT'S BLOCK, SCHEDULE NOT STARTED"), std::string::npos)
        << row.injection << "\n"
        << output;
    EXPECT_EQ(status_letters(log()), row.letters) << row.injection;
    EXPECT_EQ(block()[3 + 384], 0) << row.injection;
  }
}

}  // namespace
