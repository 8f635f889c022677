// Runs the built program through the shell, with its output redirected as a
// batch job would redirect it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

const std::regex stamp_pattern{
    "\r\n(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
    "(0[1-9]|[12][0-9]|3[01]) ([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] [0-9]{4}\n"};

std::string read_all(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

class NowtimeProgram : public testing::Test {
 protected:
  // Runs "<environment> nowtime <arguments> <redirection> 2>errors"; returns the
  // exit status, or -1 when the program did not exit normally.
  int run(const std::string& environment, const std::string& arguments, const std::string& redirection) {
    const std::string command = "env -u VELMAK_CLOCK_OFFSET " + environment + " '" NOWTIME_PATH "' " + arguments + " " +
                                redirection + " 2>'" + errors().string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path out() const { return dir_ / "STAMPS.TXT"; }
  fs::path errors() const { return dir_ / "errors.txt"; }
  std::string redirect_append() const { return ">>'" + out().string() + "'"; }

 private:
  TempDirectory scratch_;
  const fs::path& dir_ = scratch_.path();
};

TEST_F(NowtimeProgram, AppendsExactlyTheStampToTheFile) {
  const std::string earlier = "EARLIER LINE\r\n";
  std::ofstream{out(), std::ios::binary} << earlier;

  ASSERT_EQ(run("", "ignored -x arguments", redirect_append()), 0);

  const std::string content = read_all(out());
  ASSERT_EQ(content.size(), earlier.size() + 27);
  EXPECT_EQ(content.substr(0, earlier.size()), earlier);
  const std::string stamp = content.substr(earlier.size());
  EXPECT_TRUE(std::regex_match(stamp, stamp_pattern)) << stamp;
  EXPECT_EQ(read_all(errors()), "");
}

TEST_F(NowtimeProgram, ShiftsItsClockByTheOffsetVariable) {
  // Aim at the first second of 2000; the run itself may take a few seconds.
  const std::time_t new_year_2000_utc = 946684800;
  const std::string offset = std::to_string(new_year_2000_utc - std::time(nullptr));

  ASSERT_EQ(run("TZ=UTC0 VELMAK_CLOCK_OFFSET=" + offset, "", redirect_append()), 0);

  const std::string stamp = read_all(out());
  ASSERT_EQ(stamp.size(), 27u);
  EXPECT_EQ(stamp.substr(0, 20), "\r\nSat Jan 01 00:00:0") << stamp;
  EXPECT_EQ(stamp.substr(21), " 2000\n") << stamp;
  EXPECT_EQ(read_all(errors()), "");
}

TEST_F(NowtimeProgram, WarnsOnOneLineAboutABadOffsetAndStillStamps) {
  ASSERT_EQ(run("'VELMAK_CLOCK_OFFSET=1 hour'", "", redirect_append()), 0);

  const std::string stamp = read_all(out());
  EXPECT_TRUE(std::regex_match(stamp, stamp_pattern)) << stamp;
  const std::string warning = read_all(errors());
  EXPECT_TRUE(warning.starts_with("nowtime: ")) << warning;
  ASSERT_FALSE(warning.empty());
  EXPECT_EQ(warning.find('\n'), warning.size() - 1) << warning;
}

TEST_F(NowtimeProgram, ReportsAFailedWrite) {
  const char* const redirections[] = {">/dev/full", ">&-"};
  for (const char* redirection : redirections) {
    SCOPED_TRACE(redirection);
    EXPECT_NE(run("", "", redirection), 0);
    const std::string message = read_all(errors());
    EXPECT_TRUE(message.starts_with("nowtime: cannot write")) << message;
  }
}

// Runs nowtime with TZ=UTC0 and its output into the file; the exit status.
int spawn_nowtime(const fs::path& output) {
  std::vector<std::string> environment = environment_without({"VELMAK_", "TZ="});
  environment.emplace_back("TZ=UTC0");
  return run_program_into({NOWTIME_PATH}, environment, {}, output, false);
}

std::string utc_stamp(std::time_t seconds) {
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  char text[32] = {};
  std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &fields);
  return text;
}

// The moment of a stamp's 24 characters, read as UTC; -1 when it does not read.
std::time_t stamp_seconds(const std::string& stamp) {
  std::tm fields{};
  const char* end = strptime(stamp.c_str(), "%a %b %d %H:%M:%S %Y", &fields);
  return end == stamp.c_str() + stamp.size() ? timegm(&fields) : -1;
}

// Jobs start within milliseconds after a second begins; a clock that lags the
// real one by a tick would stamp them with the second before.
TEST_F(NowtimeProgram, StartedJustAfterASecondBeginsStampsThatSecond) {
  for (int run = 0; run < 12; ++run) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t second = now.tv_sec + 1;
    const timespec next_second{second, 0};
    while (clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &next_second, nullptr) == EINTR) {
    }
    clock_gettime(CLOCK_REALTIME, &now);
    ASSERT_EQ(spawn_nowtime(out()), 0);
    timespec ended{};
    clock_gettime(CLOCK_REALTIME, &ended);
    const std::string stamp = read_all(out()).substr(2, 24);
    // A run slowed down may show a later second, never one before its start.
    const std::time_t stamped = stamp_seconds(stamp);
    EXPECT_TRUE(stamped >= second && stamped <= ended.tv_sec)
        << "started " << now.tv_nsec / 1000 << " us after " << utc_stamp(second) << ", stamped " << stamp;
  }
}

}  // namespace
