// KIVO's user unit as installed: systemd accepts it, and the KIVO it starts
// holds the block against a kivo loaded by hand.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "install/installed_tree.h"

namespace fs = std::filesystem;

namespace {

fs::path systemd_analyze() {
  for (const char* place : {"/usr/bin/systemd-analyze", "/bin/systemd-analyze"}) {
    if (fs::exists(place)) {
      return place;
    }
  }
  return {};
}

// The words of the unit's ExecStart line.
std::vector<std::string> exec_start(const std::string& unit) {
  const std::string key = "\nExecStart=";
  const size_t at = unit.find(key);
  if (at == std::string::npos) {
    return {};
  }
  std::istringstream line{unit.substr(at + key.size(), unit.find('\n', at + 1) - at - key.size())};
  std::vector<std::string> words;
  for (std::string word; line >> word;) {
    words.push_back(word);
  }
  return words;
}

// The value of the unit's Environment=NAME= line.
std::string unit_variable(const std::string& unit, const std::string& name) {
  const std::string key = "\nEnvironment=" + name + "=";
  const size_t at = unit.find(key);
  return at == std::string::npos ? "" : unit.substr(at + key.size(), unit.find('\n', at + 1) - at - key.size());
}

bool comes_true(const std::function<bool()>& condition, int seconds) {
  for (int i = 0; i < seconds * 50 && !condition(); ++i) {
    usleep(20000);
  }
  return condition();
}

}  // namespace

// Verified as the user manager would load it; that needs a runtime directory
// but no running manager, so it also works as root with none. The manual
// pages of Documentation= are not looked up: they are checked by their linter.
TEST(KivoUnitTest, SystemdVerifiesTheInstalledUnitWithoutAWord) {
  const fs::path analyze = systemd_analyze();
  if (analyze.empty()) {
    GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd)";
  }
  const InstalledTree tree{false};
  ASSERT_EQ(tree.install().status, 0) << tree.install().output;
  const fs::path runtime = tree.place() / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  const fs::path unit = tree.place() / "lib/systemd/user/kivo.service";

  const Outcome verified = run_program({analyze.string(), "--user", "verify", "--man=no", unit.string()},
                                       {"PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime.string()}, tree.place());
  EXPECT_EQ(verified.status, 0) << verified.output;
  EXPECT_EQ(verified.output, "");
}

// A service manager starts the unit's command with no environment of the
// user's but HOME, in the root directory.
TEST(KivoUnitTest, KivoLoadedByHandWhileTheUnitsKivoRunsSaysItIsAlreadyResident) {
  const InstalledTree tree{false};
  ASSERT_EQ(tree.install().status, 0) << tree.install().output;
  const std::vector<std::string> command = exec_start(file_bytes(tree.place() / "lib/systemd/user/kivo.service"));
  ASSERT_EQ(command, (std::vector<std::string>{(tree.prefix() / "bin/kivo").string(), "-f"}));
  const fs::path home = tree.place() / "home";
  fs::create_directories(home);
  const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=" + home.string()};
  const int journal = open((tree.place() / "journal").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const pid_t service = start_program(command, environment, "/", journal);
  close(journal);
  const std::string resident = "resident (pid " + std::to_string(service) + ")";
  const fs::path kivo_log = home / ".local/state/velmak/kivo.log";
  bool ready = false;
  for (int tries = 0; tries < 500 && !ready; ++tries) {
    usleep(20000);
    ready = file_bytes(kivo_log).find(resident) != std::string::npos;
  }
  ASSERT_TRUE(ready) << file_bytes(tree.place() / "journal");

  const Outcome by_hand = run_program({(tree.place() / "bin/kivo").string()}, environment, home);
  EXPECT_EQ(by_hand.status, 0);
  EXPECT_EQ(by_hand.output, "KIVO is already resident\n");
  EXPECT_EQ(waitpid(service, nullptr, WNOHANG), 0) << "the unit's KIVO ended";
  // The unit started once more meanwhile ends with the status the unit never restarts.
  const std::string unit_text = file_bytes(tree.place() / "lib/systemd/user/kivo.service");
  const Outcome again = run_program(command, environment, "/");
  EXPECT_EQ(again.output, "KIVO is already resident\n");
  EXPECT_NE(unit_text.find("\nRestartPreventExitStatus=" + std::to_string(again.status) + "\n"), std::string::npos)
      << again.status;

  // Unloaded, it ends with status 0, which the unit does not restart.
  EXPECT_EQ(run_program({(tree.place() / "bin/kivo").string(), "-u"}, environment, home).status, 0);
  int status = -1;
  ASSERT_EQ(waitpid(service, &status, 0), service);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The unit's KIVO gets only the unit's PATH, as from the user manager, yet
// the README's job finds nowtime where the install put it.
TEST(KivoUnitTest, AJobOfTheUnitsKivoFindsTheInstallsPrograms) {
  const InstalledTree tree{false};
  ASSERT_EQ(tree.install().status, 0) << tree.install().output;
  const std::string unit = file_bytes(tree.place() / "lib/systemd/user/kivo.service");
  const std::string path = unit_variable(unit, "PATH");
  ASSERT_EQ(path.rfind((tree.prefix() / "bin").string() + ":", 0), 0u) << unit;
  const fs::path home = tree.place() / "home";
  fs::create_directories(home);
  const time_t now = std::time(nullptr);
  const long offset = ((55 - now % 60) + 60) % 60;  // the scheduler's clock at second 55
  const std::string clock = "VELMAK_CLOCK_OFFSET=" + std::to_string(offset);
  const int journal = open((tree.place() / "journal").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const pid_t service = start_program(exec_start(unit), {"PATH=" + path, "HOME=" + home.string(), clock}, "/", journal);
  close(journal);
  const fs::path kivo_log = home / ".local/state/velmak/kivo.log";
  ASSERT_TRUE(comes_true([&] { return file_bytes(kivo_log).find("resident (pid") != std::string::npos; }, 10))
      << file_bytes(tree.place() / "journal");

  const std::vector<std::string> user = {"PATH=/usr/bin:/bin", "HOME=" + home.string(), clock};
  ASSERT_EQ(run_program({(tree.place() / "bin/velmak").string(), "--version"}, user, home).status, 0);
  const fs::path jobs = home / ".local/share/velmak/JOBS";
  write_file(jobs / "STAMP.BAT", "#!/bin/sh\nnowtime >> STAMPS.TXT\n");
  const time_t due_seconds = now + offset + 60;
  std::tm due{};
  localtime_r(&due_seconds, &due);
  char line[64] = {};
  std::strftime(line, sizeof line, "%H:%M %m-%d-%y - due stamp\n", &due);
  write_file(tree.place() / "first.txt", line);
  const Outcome written = run_program(
      {(tree.place() / "bin/skdtext").string(), "--write", "FIRST.SKD", (tree.place() / "first.txt").string()}, user,
      jobs);
  ASSERT_EQ(written.status, 0) << written.output;
  const Outcome started = run_program({(tree.place() / "bin/velmak").string(), "-S", "first"}, user, jobs);
  EXPECT_EQ(started.status, 0) << started.output;
  EXPECT_TRUE(comes_true([&] { return file_bytes(jobs / "STAMPS.TXT").size() == 27; }, 15)) << file_bytes(kivo_log);

  EXPECT_EQ(run_program({(tree.place() / "bin/kivo").string(), "-u"}, user, home).status, 0);
  ASSERT_EQ(waitpid(service, nullptr, 0), service);
}
