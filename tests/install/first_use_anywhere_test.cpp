// The installed programs used from directories DOS cannot name, as a new
// user's are: each is reached by its alias, the same in the schedule, the run
// log and KIVO's status, and the same after the directory around it changed.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "install/launcher_fixture.h"

namespace fs = std::filesystem;

namespace {

bool comes_true(const std::function<bool()>& condition, int seconds) {
  for (int i = 0; i < seconds * 50 && !condition(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

// "C:\TMP\...\MYJ~MPGP\STAMP" from a line of skdtext's text that holds it.
std::string command_path(const std::string& text, const std::string& alias) {
  const size_t end = text.find("\\" + alias + "\\STAMP");
  const size_t start = text.rfind("C:\\", end);
  return end == std::string::npos || start == std::string::npos ? "" : text.substr(start, end - start) + "\\" + alias;
}

}  // namespace

TEST_F(LauncherTest, FromAnyDirectoryAScheduleIsWrittenStartedAndRunUnderTheDirectorysAlias) {
  ASSERT_EQ(run("bin/velmak", {"--version"}).status, 0);
  const struct Case {
    std::string directory;
    std::string alias;  // as skdtext shows it, in UTF-8
  } cases[] = {
      {"christopher", "CHR~KUNA"},
      {"john.smith", "JOH~PLT5.SMI"},
      {"My Jobs", "MYJ~MPGP"},
      {"backup-scripts", "BAC~JACY"},
      {".config", "CON~XLO3"},
      {"\xC3\x9C"
       "ber",
       "\xC3\x9C"
       "BER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    const fs::path directory = home_ / c.directory;
    // The job's own output holds a byte that is no UTF-8.
    write_file(directory / "STAMP.COM", "#!/bin/sh\necho \"ran $*\" > RAN.TXT\nprintf 'raw \\202\\n'\n");
    fs::permissions(directory / "STAMP.COM", fs::perms::owner_all);

    // The scheduler's clock, KIVO's too, at second 55, so the line falls due in five seconds.
    if (kivo_loaded_) {
      run("bin/kivo", {"-u"});
    }
    const time_t now = std::time(nullptr);
    const long offset = ((55 - now % 60) + 60) % 60;
    more_variables_ = {"VELMAK_CLOCK_OFFSET=" + std::to_string(offset)};
    load_kivo();
    const time_t due_seconds = now + offset + 60;
    std::tm due{};
    localtime_r(&due_seconds, &due);
    char when[32] = {};
    std::strftime(when, sizeof when, "%H:%M %m-%d-%y", &due);
    const fs::path text = scratch_.path() / "jobs.txt";
    write_file(text, std::string(when) + " - due stamp caf\xC3\xA9 \xC3\xB1 \xC2\xBD\n");
    const Outcome written = run_in(directory, "bin/skdtext", {"--write", "JOBS.SKD", text.string()});
    ASSERT_EQ(written.status, 0) << written.output;
    const std::string schedule = run_in(directory, "bin/skdtext", {"JOBS.SKD"}).output;
    const std::string path = command_path(schedule, c.alias);
    ASSERT_FALSE(path.empty()) << schedule;

    const Outcome started = run_in(directory, "bin/velmak", {"-S", "jobs"});
    ASSERT_EQ(started.status, 0) << started.output;
    const Outcome status = run("bin/kivo", {"--status"});
    EXPECT_NE(status.output.find("line 1 of " + path + "\\JOBS.SKD"), std::string::npos) << status.output;

    // Entries come and go beside the directory before KIVO looks its job up.
    write_file(home_ / (c.directory + " 2") / "x", "");
    write_file(home_ / "Christopher" / "x", "");
    fs::remove_all(home_ / (cases[0].directory + " 2"));

    ASSERT_TRUE(comes_true([&] { return fs::exists(directory / "RAN.TXT"); }, 10)) << file_bytes(state_ / "kivo.log");
    EXPECT_EQ(file_bytes(directory / "RAN.TXT"), "ran CAF\xC3\xA9 \xC3\xB1 \xC2\xBD\n");
    const std::string log = run("bin/skdtext", {"--log", (user_dir() / "VELMAK.LOG").string()}).output;
    EXPECT_NE(log.find(path + "\\STAMP CAF"), std::string::npos) << log;
    EXPECT_EQ(command_path(run_in(directory, "bin/skdtext", {"JOBS.SKD"}).output, c.alias), path);
  }
  const std::string kivo_log = file_bytes(state_ / "kivo.log");
  const Outcome converted =
      run_program({"/usr/bin/iconv", "-f", "UTF-8", "-t", "UTF-8", (state_ / "kivo.log").string()}, {}, home_);
  EXPECT_EQ(converted.status, 0) << converted.output;
  EXPECT_NE(kivo_log.find("STAMP.COM CAF\xC3\xA9 \xC3\xB1 \xC2\xBD (pid"), std::string::npos) << kivo_log;
  EXPECT_NE(kivo_log.find(": raw \\x82\n"), std::string::npos) << kivo_log;
}
