// KIVO's user unit as installed: systemd accepts it, and the KIVO it starts
// holds the block against a kivo loaded by hand.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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
