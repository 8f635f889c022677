// The installed velmak command: the per-user scheduler directory made from the
// template on first use, reused, replaced when the template changes, and the
// copy's VELMAK.EXE run with the same arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "files/record_bytes.h"
#include "install/launcher_fixture.h"
#include "platform/host/install_record.h"
#include "terminal/schedule_bytes.h"
#include "velmak_version.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> template_files = {"VELMAK.EXE", "VELMAK.HLP", "KIVO.EXE", "COMMAND.COM"};
const std::string version_line = std::string("velmak ") + velmak_version + "\n";
// The quickest use that needs the copy: "-S" without a name is answered by the
// copy's VELMAK.EXE with its usage, KIVO or not, in a directory DOS can name.
const std::vector<std::string> quick_use = {"-S"};

bool answered_with_usage(const Outcome& outcome) {
  return outcome.status == 2 && outcome.output.find("Usage: velmak") != std::string::npos;
}

ino_t inode(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The forms the schedule stores for a moment: " 1:22P" and "12-22-26".
std::string stored_time(const std::tm& moment) {
  char text[16] = {};
  std::strftime(text, sizeof text, "%l:%M", &moment);
  return std::string(text) + (moment.tm_hour < 12 ? "A" : "P");
}

std::string stored_date(const std::tm& moment) {
  char text[16] = {};
  std::strftime(text, sizeof text, "%m-%d-%y", &moment);
  return text;
}

bool comes_true(const std::function<bool()>& condition, int seconds) {
  for (int i = 0; i < seconds * 50 && !condition(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

}  // namespace

class InstalledCopyTest : public LauncherTest {
 protected:
  // The copy matches the template, its VELMAK.EXE recorded with V:\VELMAK.
  void expect_copy_of_template() const {
    for (const std::string& name : template_files) {
      ASSERT_TRUE(fs::is_regular_file(user_dir() / name)) << name;
      if (name != "VELMAK.EXE") {
        EXPECT_EQ(file_bytes(user_dir() / name), file_bytes(template_dir() / name)) << name;
      }
      EXPECT_EQ(fs::status(user_dir() / name).permissions(), fs::status(template_dir() / name).permissions()) << name;
    }
    const long record = find_install_record(template_dir() / "VELMAK.EXE");
    ASSERT_GE(record, 0);
    EXPECT_TRUE(only_record_changed(file_bytes(template_dir() / "VELMAK.EXE"), file_bytes(user_dir() / "VELMAK.EXE"),
                                    record, "V:\\VELMAK"));
  }
};

TEST_F(InstalledCopyTest, FirstUseMakesTheSchedulerDirectoryRecordsItAndRunsThatCopy) {
  ASSERT_FALSE(fs::exists(velmak_home()));
  // The words that ask about the program answer from the template and make nothing.
  EXPECT_EQ(run("bin/velmak", {"--version"}).output.rfind(version_line, 0), 0u);
  EXPECT_EQ(run("bin/velmak", {"-h"}).output.rfind("Usage: velmak", 0), 0u);
  EXPECT_FALSE(fs::exists(velmak_home()));
  const Outcome first = run_in("/", "bin/velmak", quick_use);
  EXPECT_TRUE(answered_with_usage(first)) << first.output;
  expect_copy_of_template();
  EXPECT_EQ(fs::status(user_dir()).permissions(), fs::perms::owner_all);
  EXPECT_TRUE(fs::is_regular_file(velmak_home() / "template.stamp"));
  // Nothing half-made is left beside the copy.
  for (const auto& entry : fs::directory_iterator(user_dir())) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

TEST_F(InstalledCopyTest, ASecondUseRunsTheSameCopyWithoutCopyingAgain) {
  const Outcome made = run_in("/", "bin/velmak", quick_use);
  ASSERT_TRUE(answered_with_usage(made)) << made.output;
  const ino_t program = inode(user_dir() / "VELMAK.EXE");
  const ino_t help = inode(user_dir() / "VELMAK.HLP");
  const std::string stamp = file_bytes(velmak_home() / "template.stamp");

  const Outcome second = run_in("/", "bin/velmak", quick_use);
  EXPECT_TRUE(answered_with_usage(second)) << second.output;
  EXPECT_EQ(inode(user_dir() / "VELMAK.EXE"), program);
  EXPECT_EQ(inode(user_dir() / "VELMAK.HLP"), help);
  EXPECT_EQ(file_bytes(velmak_home() / "template.stamp"), stamp);
}

// Also an older template, as after a downgrade of the package, replaces the
// copy; what the user made in the directories stays as it was.
TEST_F(InstalledCopyTest, AChangedTemplateReplacesTheCopyAndKeepsTheLogSchedulesAndState) {
  const Outcome made = run_in("/", "bin/velmak", quick_use);
  ASSERT_TRUE(answered_with_usage(made)) << made.output;
  const std::string log(300, 'L');
  const std::string schedule = schedule_header("WEEK    .SKD") + record(2, "V:\\JOBS\\BACKUP", " 9:00P", "", "D");
  write_file(user_dir() / "VELMAK.LOG", log);
  write_file(user_dir() / "WEEK.SKD", schedule);
  write_file(velmak_home() / "JOBS/WEEK.SKD", schedule);
  write_file(state_ / "kivo.log", "kept\n");
  const ino_t program = inode(user_dir() / "VELMAK.EXE");
  // A link planted where a copy once put its half-made file is not written through.
  write_file(scratch_.path() / "victim", "untouched");
  fs::create_symlink(scratch_.path() / "victim", user_dir() / ".VELMAK.HLP.new");

  write_file(template_dir() / "VELMAK.HLP", file_bytes(template_dir() / "VELMAK.HLP") + "a newer page");
  fs::last_write_time(template_dir() / "VELMAK.EXE",
                      fs::last_write_time(template_dir() / "VELMAK.EXE") - std::chrono::hours(24));

  const Outcome changed = run_in("/", "bin/velmak", quick_use);
  EXPECT_TRUE(answered_with_usage(changed)) << changed.output;
  expect_copy_of_template();
  EXPECT_NE(inode(user_dir() / "VELMAK.EXE"), program);
  EXPECT_EQ(file_bytes(user_dir() / "VELMAK.LOG"), log);
  EXPECT_EQ(file_bytes(user_dir() / "WEEK.SKD"), schedule);
  EXPECT_EQ(file_bytes(velmak_home() / "JOBS/WEEK.SKD"), schedule);
  EXPECT_EQ(file_bytes(state_ / "kivo.log"), "kept\n");
  EXPECT_EQ(file_bytes(scratch_.path() / "victim"), "untouched");
}

TEST_F(InstalledCopyTest, FirstStartsAtOnceAllRunOneWholeCopy) {
  std::vector<Outcome> outcomes(4);
  std::vector<std::thread> starts;
  for (Outcome& outcome : outcomes) {
    starts.emplace_back([&] { outcome = run_in("/", "bin/velmak", quick_use); });
  }
  for (std::thread& start : starts) {
    start.join();
  }
  for (const Outcome& outcome : outcomes) {
    EXPECT_TRUE(answered_with_usage(outcome)) << outcome.output;
  }
  expect_copy_of_template();
}

// The user's first schedule, from V:\JOBS, with no drive set anywhere: the
// copy hands it to the installed KIVO, loaded before velmak ever ran (as the
// user service at login), which runs the job at its minute and starts that
// copy again.
TEST_F(LauncherTest, TheCopyStartsAScheduleThatTheInstalledKivoRunsAtItsMinute) {
  const time_t now = std::time(nullptr);
  const long offset = ((55 - now % 60) + 60) % 60;  // the scheduler's clock at second 55
  more_variables_.push_back("VELMAK_CLOCK_OFFSET=" + std::to_string(offset));
  load_kivo();
  const Outcome made = run_in("/", "bin/velmak", quick_use);
  ASSERT_TRUE(answered_with_usage(made)) << made.output;
  const time_t due_seconds = now + offset + 60;
  std::tm due{};
  localtime_r(&due_seconds, &due);
  const fs::path jobs = velmak_home() / "JOBS";
  write_file(jobs / "STAMP.COM", "#!/bin/sh\necho ran > RAN.TXT\n");
  fs::permissions(jobs / "STAMP.COM", fs::perms::owner_all);
  write_file(jobs / "FIRST.SKD",
             schedule_header("FIRST   .SKD") + record(1, "V:\\JOBS\\STAMP", stored_time(due), stored_date(due), ""));

  const Outcome started = run_in(jobs, "bin/velmak", {"-S", "first"});
  ASSERT_EQ(started.status, 0) << started.output;
  const auto last_status = [&] {
    const std::string entries = file_bytes(user_dir() / "VELMAK.LOG");
    return entries.size() >= 300 ? entries[entries.size() - 3] : '\0';
  };
  EXPECT_EQ(last_status(), 'W');
  ASSERT_TRUE(comes_true([&] { return last_status() == 'F'; }, 30)) << file_bytes(state_ / "kivo.log");
  EXPECT_EQ(file_bytes(jobs / "RAN.TXT"), "ran\n");
}

TEST_F(LauncherTest, WithoutATemplateOrAPlaceForTheDirectoryItSaysWhyAndEndsWithStatus1) {
  const fs::path moved = scratch_.path() / "moved/bin/velmak";
  fs::create_directories(moved.parent_path());
  fs::copy_file(tree_.place() / "bin/velmak", moved);
  write_file(scratch_.path() / "a-file", "");
  struct Case {
    const char* what;
    fs::path program;
    std::vector<std::string> environment;  // replaces the one of the fixture
    std::string message;
  };
  std::vector<std::string> no_home;
  for (const std::string& entry : environment()) {
    if (entry.rfind("HOME=", 0) != 0) {
      no_home.push_back(entry);
    }
  }
  const Case cases[] = {
      {"no template beside the program", moved, environment(),
       "velmak: the installed template " + (scratch_.path() / "moved/libexec/velmak").string() +
           " has no VELMAK.EXE; install velmak again.\n"},
      {"HOME is a file", tree_.place() / "bin/velmak",
       [&] {
         std::vector<std::string> entries = no_home;
         entries.push_back("HOME=" + (scratch_.path() / "a-file").string());
         return entries;
       }(),
       "velmak: cannot make the directory " + (scratch_.path() / "a-file/.local/share").string()},
      {"XDG_DATA_HOME is a file", tree_.place() / "bin/velmak",
       [&] {
         std::vector<std::string> entries = environment();
         entries.push_back("XDG_DATA_HOME=" + (scratch_.path() / "a-file").string());
         return entries;
       }(),
       "velmak: cannot make the directory " + (scratch_.path() / "a-file").string()},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run_program({c.program.string(), "-S"}, c.environment, scratch_.path());
    EXPECT_EQ(outcome.status, 1) << c.what;
    EXPECT_EQ(outcome.output.rfind(c.message, 0), 0u) << c.what << ": " << outcome.output;
  }
  EXPECT_FALSE(fs::exists(velmak_home()));

  fs::remove(template_dir() / "KIVO.EXE");
  const Outcome incomplete = run_in("/", "bin/velmak", quick_use);
  EXPECT_EQ(incomplete.status, 1);
  EXPECT_EQ(incomplete.output,
            "velmak: the installed template " + template_dir().string() + " has no KIVO.EXE; install velmak again.\n");
  EXPECT_FALSE(fs::exists(velmak_home()));
}
