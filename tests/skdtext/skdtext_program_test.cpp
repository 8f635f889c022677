// The built skdtext program, run as a user runs it: options, the schedule
// written and shown on a drive of its own, the run log, exit statuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

void write_all(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream{path, std::ios::binary} << bytes;
}

// A run log record from its fields at their offsets.
std::string log_record(const std::string& command, const std::string& time, const std::string& date, char status) {
  std::string bytes(150, '\0');
  bytes[0] = 1;
  bytes.replace(2, command.size(), command);
  bytes.replace(131, time.size(), time);
  bytes.replace(138, date.size(), date);
  bytes[147] = status;
  return bytes;
}

std::string log_header() {
  std::string bytes(150, '\0');
  bytes.replace(0, 13, std::string("VELMAK  .LOG\0", 13));
  bytes[13] = '\x1a';
  bytes[145] = '&';
  return bytes;
}

class SkdtextProgram : public testing::Test {
 protected:
  void SetUp() override { write_all(drive() / "JOBS" / "HELLO.COM", ""); }

  // Runs skdtext in dir with the arguments (shell words) and input on its
  // standard input; C: is the scratch directory, and no configuration file
  // is read. The exit status, or -1.
  int run(const std::string& arguments, const std::string& input = "", const std::string& environment = "",
          const fs::path& dir = {}) {
    write_all(scratch_.path() / "input", input);
    const std::string command =
        "cd '" + (dir.empty() ? drive() / "JOBS" : dir).string() + "' && env -u VELMAK_CLOCK_OFFSET VELMAK_CONFIG='" +
        (scratch_.path() / "none.conf").string() + "' VELMAK_DRIVE_C='" + drive().string() + "' " + environment +
        " '" SKDTEXT_PATH "' " + arguments + " <'" + (scratch_.path() / "input").string() + "' >'" +
        (scratch_.path() / "out").string() + "' 2>'" + (scratch_.path() / "err").string() + "'";
    const int status = std::system(command.c_str());
    out = read_all(scratch_.path() / "out");
    err = read_all(scratch_.path() / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path drive() const { return scratch_.path() / "C"; }

  std::string out;
  std::string err;

 private:
  TempDirectory scratch_;
};

TEST_F(SkdtextProgram, VersionHelpAndWrongUse) {
  EXPECT_EQ(run("--version"), 0);
  EXPECT_TRUE(out.starts_with("skdtext 1.53\n")) << out;
  EXPECT_EQ(run("-h"), 0);
  EXPECT_TRUE(out.starts_with("usage: skdtext")) << out;
  EXPECT_EQ(err, "");
  for (const char* wrong :
       {"", "A.SKD B.SKD", "--write", "--log --tail", "--log --tail -1", "--log A B", "--jsn A.SKD", "--bogus", "-x"}) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(run(wrong), 2);
    EXPECT_NE(err.find("usage: skdtext"), std::string::npos) << err;
    EXPECT_EQ(out, "");
  }
}

TEST_F(SkdtextProgram, AScheduleWrittenFromStandardInputOrAFileIsShownAsWritten) {
  const std::string text =
      "# velmak schedule WEEK.SKD\n"
      "9:05A   01-02-27  D      due   C:\\JOBS\\HELLO A\n"
      "C       -         -      due   C:\\JOBS\\HELLO B\n";
  EXPECT_EQ(run("--write week.skd", text), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_TRUE(fs::exists(drive() / "JOBS" / "WEEK.SKD")) << "a new schedule gets its DOS name";
  EXPECT_EQ(run("WEEK.SKD"), 0) << err;
  EXPECT_EQ(out.substr(0, 27), "# velmak schedule WEEK.SKD\n");
  EXPECT_EQ(out.substr(out.find("\n", 27) + 1), text.substr(27)) << "the lines as written";

  write_all(drive() / "week.txt", "10:00P 01-03-27 - due hello\n");
  EXPECT_EQ(run("--write JOBS/WEEK.SKD week.txt", "", "", drive()), 0) << "TEXT is read where skdtext was started";
  EXPECT_EQ(run("--json JOBS/WEEK.SKD", "", "", drive()), 0);
  EXPECT_NE(out.find("\"command\":\"C:\\\\JOBS\\\\HELLO\",\"type\":\"COM\",\"start_time\":\"10:00P\""),
            std::string::npos)
      << out;
}

TEST_F(SkdtextProgram, ARefusedTextWritesNoFileAndEndsWithStatus1) {
  EXPECT_EQ(run("--write NEW.SKD -", "9:75 01-02-27 D due hello\n"), 1);
  EXPECT_EQ(err, "skdtext: LINE 1: ILLEGAL TIME\n");
  EXPECT_FALSE(fs::exists(drive() / "JOBS" / "NEW.SKD"));
  EXPECT_EQ(run("NEW.SKD"), 1);
  EXPECT_EQ(err, "skdtext: NEW.SKD: ERROR IN OPENING FILE\n");
  EXPECT_EQ(run("NOTES.TXT"), 1);
  EXPECT_NE(err.find("is no schedule name"), std::string::npos) << err;
}

TEST_F(SkdtextProgram, TheNextStartIsOnTheSchedulersClock) {
  // A daily start at midnight that has passed: next is the scheduler's tomorrow.
  ASSERT_EQ(run("--write DAILY.SKD", "12:00A 01-01-26 D due hello\n"), 0);
  for (const int days : {0, 3}) {
    SCOPED_TRACE(days);
    ASSERT_EQ(run("DAILY.SKD", "", "VELMAK_CLOCK_OFFSET=" + std::to_string(days * 86400)), 0) << err;
    std::time_t tomorrow = std::time(nullptr) + (days + 1) * 86400;
    std::tm local{};
    localtime_r(&tomorrow, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    EXPECT_NE(out.find(std::string("# next: line 1 at ") + date + "T00:00:00"), std::string::npos) << out;
  }
}

// Without HOME the velmak home is the password entry's, as the launcher makes
// it, never a folder below the root.
TEST_F(SkdtextProgram, TheDefaultRunLogWithoutHomeIsInThePasswordEntrysHome) {
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  const std::string expected = std::string(entry->pw_dir) + "/.local/share/velmak/VELMAK/VELMAK.LOG";
  run("--log --json", "", "env -u HOME -u XDG_DATA_HOME");
  EXPECT_NE((out + err).find(expected), std::string::npos) << out << err;
}

TEST_F(SkdtextProgram, TheRunLogNewestLastWithItsTailAndItsDamage) {
  const fs::path log = drive() / "VELMAK" / "VELMAK.LOG";
  write_all(log, log_header() + log_record("C:\\JOBS\\HELLO A", " 9:05A", "01-02-27", 'F') +
                     log_record("C:\\JOBS\\HELLO B", "12:30A", "01/03/27", 'C') +
                     log_record("C:\\JOBS\\HELLO \"C\"", "10:00P", "01-04-27", 'W'));
  EXPECT_EQ(run("--log '" + log.string() + "'"), 0) << err;
  EXPECT_EQ(out,
            "F  2027-01-02T09:05  C:\\JOBS\\HELLO A\n"
            "C  2027-01-03T00:30  C:\\JOBS\\HELLO B\n"
            "W  2027-01-04T22:00  C:\\JOBS\\HELLO \"C\"\n");
  EXPECT_EQ(run("--log --tail 1 --json", "", "XDG_DATA_HOME='" + (drive() / "XDG").string() + "'"), 1)
      << "the default log is the per-user one, missing here";
  fs::create_directories(drive() / "XDG" / "velmak");
  fs::create_directory_symlink(drive() / "VELMAK", drive() / "XDG" / "velmak" / "VELMAK");
  EXPECT_EQ(run("--log --tail 1 --json", "", "XDG_DATA_HOME='" + (drive() / "XDG").string() + "'"), 0) << err;
  EXPECT_EQ(out, "{\"log\":\"" + (drive() / "XDG/velmak/VELMAK/VELMAK.LOG").string() +
                     "\",\"entries\":[{\"status\":\"W\",\"command\":\"C:\\\\JOBS\\\\HELLO \\\"C\\\"\","
                     "\"start\":\"2027-01-04T22:00\",\"start_time\":\"10:00P\",\"start_date\":\"01-04-27\"}]}\n");
  EXPECT_EQ(run("--log --tail 0 '" + log.string() + "'"), 0);
  EXPECT_EQ(out, "");

  // A record of another letter and one cut short: the sound entries all the same.
  write_all(log, read_all(log) + log_record("C:\\JOBS\\HELLO D", " 9:05A", "01-05-27", 'X') +
                     log_record("C:\\JOBS\\HELLO E", " 9:05A", "01-05-27", 'F').substr(0, 100));
  EXPECT_EQ(run("--log --tail 3 '" + log.string() + "'"), 1);
  EXPECT_EQ(out, "W  2027-01-04T22:00  C:\\JOBS\\HELLO \"C\"\n");
  EXPECT_EQ(err,
            "skdtext: " + log.string() + ": entry 4 is damaged\nskdtext: " + log.string() + ": entry 5 is damaged\n");

  write_all(log, "no log at all");
  EXPECT_EQ(run("--log '" + log.string() + "'"), 1);
  EXPECT_NE(err.find("no run log"), std::string::npos) << err;
}

TEST_F(SkdtextProgram, TheDrivesOfTheConfigurationFileAndItsBadLine) {
  const fs::path conf = drive() / "velmak.conf";
  write_all(conf, "# drives\nDRIVE_D = " + (drive() / "JOBS").string() + "\n");
  const std::string from_file = "VELMAK_CONFIG='" + conf.string() + "'";
  EXPECT_EQ(run("--write WEEK.SKD", "9:05 01-02-27 d due d:hello\n", from_file), 0) << err;
  EXPECT_EQ(run("WEEK.SKD", "", from_file), 0) << err;
  EXPECT_NE(out.find("due   D:\\HELLO\n"), std::string::npos) << out;

  write_all(conf, "DRIVE_D=" + (drive() / "JOBS").string() + "\nCOLOUR=blue\n");
  const std::string before = read_all(drive() / "JOBS" / "WEEK.SKD");
  EXPECT_EQ(run("--write WEEK.SKD", "9:05 01-02-27 d due hello\n", from_file), 1);
  EXPECT_TRUE(err.starts_with("skdtext: " + conf.string() + " line 2: ")) << err;
  EXPECT_EQ(read_all(drive() / "JOBS" / "WEEK.SKD"), before) << "nothing written";
}

TEST_F(SkdtextProgram, AScheduleNoDriveReachesIsRefusedWithAdvice) {
  write_all(drive() / ".hidden" / "x", "");
  EXPECT_EQ(run("--write .hidden/WEEK.SKD", "9:05 01-02-27 d due \\jobs\\hello\n", "", drive()), 1);
  EXPECT_NE(err.find("cannot be reached in DOS"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(drive() / ".hidden" / "WEEK.SKD"));
}

TEST_F(SkdtextProgram, AFileSavedWhileTheTextIsOnItsWayIsNotWrittenOver) {
  const fs::path week = drive() / "JOBS" / "WEEK.SKD";
  ASSERT_EQ(run("--write WEEK.SKD", "9:05 01-02-27 d due hello\n"), 0) << err;
  ASSERT_EQ(run("--write WEEK.SKD", "9:05 01-02-27 d due hello\n9:10 01-02-27 d due hello\n"), 0) << err;
  const std::string theirs = read_all(week);
  ASSERT_EQ(run("--write WEEK.SKD", "9:05 01-02-27 d due hello\n"), 0) << err;

  // The text comes through a FIFO; the other save lands once skdtext has
  // opened it, which it does only after taking the file as it stood.
  const fs::path fifo = drive() / "text";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t other = fork();
  if (other == 0) {
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
      fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) {
        usleep(10'000);
      }
    }
    write_all(week, theirs);
    constexpr char text[] = "11:00P 01-02-27 d due hello\n";
    const bool sent = fd >= 0 && write(fd, text, sizeof text - 1) == static_cast<ssize_t>(sizeof text - 1);
    _exit(sent ? 0 : 1);
  }
  ASSERT_GT(other, 0);
  EXPECT_EQ(run("--write WEEK.SKD '" + fifo.string() + "'"), 1);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other save was made";
  EXPECT_EQ(err,
            "skdtext: WEEK.SKD: the file changed while its new text was read (another program saved it); it is left "
            "as that save made it: look at it with skdtext and write again\n");
  EXPECT_EQ(read_all(week), theirs);
}

}  // namespace
