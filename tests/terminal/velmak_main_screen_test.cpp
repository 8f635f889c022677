#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_session.h"
#include "velmak_scene.h"

namespace {

TEST(VelmakTerminal, ShowsTheMainScreenAndEscapeLeavesTheTerminalClean) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  VelmakScene scene;
  ASSERT_TRUE(scene.kivo_running());
  TmuxSession session;
  session.start(scene.velmak_command("week"), scene.environment());
  ASSERT_TRUE(session.wait_for("EDIT .SKD FILE"));
  // The clock line comes with the menu's first wait for a key.
  std::vector<std::string> rows = session.capture();
  for (int tries = 0; tries < 100 && rows[0].size() < 75; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rows = session.capture();
  }
  EXPECT_EQ(rows[0].substr(28, 19), "VELMAK Version 1:53");
  EXPECT_EQ(rows[1].substr(0, 18), "CURRENT PATH:  C:\\");
  EXPECT_NE(rows[1].find("JOBS"), std::string::npos);
  EXPECT_NE(rows[2].find("WEEK    .SKD"), std::string::npos);
  EXPECT_EQ(rows[3].rfind("╔═", 0), 0u) << rows[3];
  EXPECT_NE(rows[6].find("EDIT .SKD FILE"), std::string::npos);
  EXPECT_NE(rows[14].find("CHANGE CURRENT PATH"), std::string::npos);
  EXPECT_NE(rows[23].find("↑↓ to choose command"), std::string::npos) << rows[23];
  // The clock line: month, day, two-digit year, then the time with A or P.
  EXPECT_EQ(rows[0].size(), 75u) << rows[0];
  EXPECT_TRUE(rows[0].back() == 'A' || rows[0].back() == 'P') << rows[0];
  // The selected item is drawn black on light grey.
  EXPECT_NE(session.capture_with_attributes().find("EDIT .SKD FILE"), std::string::npos);

  session.send_keys({"Escape"});
  const std::optional<int> status = session.wait_for_exit();
  if (!status) {
    for (const std::string& row : session.capture()) {
      std::fprintf(stderr, "|%s\n", row.c_str());  // the screen that did not end
    }
  }
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

TEST(VelmakTerminal, StartOptionErrorsArePlainLines) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  VelmakScene scene;
  TmuxSession session;
  session.start(scene.velmak_command("-S"), scene.environment());
  ASSERT_TRUE(session.wait_for("FILE MUST EXIST IN ORDER TO START IT"));
  ASSERT_TRUE(session.wait_for("Usage: velmak"));
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 2) << "-S without a name is wrong use";
}

}  // namespace

namespace {

// The process below leader (at any depth) whose program file is program; 0 when none.
pid_t descendant_running(pid_t leader, const std::filesystem::path& program) {
  std::vector<pid_t> family = {leader};
  for (size_t looked = 0; looked < family.size(); ++looked) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const pid_t pid = static_cast<pid_t>(std::atol(entry.path().filename().c_str()));
      std::ifstream stat{entry.path() / "stat"};
      std::string line;
      if (pid <= 0 || !std::getline(stat, line) || line.rfind(')') == std::string::npos) {
        continue;
      }
      std::istringstream rest{line.substr(line.rfind(')') + 2)};
      char state = 0;
      pid_t parent = 0;
      rest >> state >> parent;
      if (parent == family[looked]) {
        std::error_code failed;
        if (std::filesystem::read_symlink(entry.path() / "exe", failed) == program) {
          return pid;
        }
        family.push_back(pid);
      }
    }
  }
  return 0;
}

// A signal that ends the full screen ends velmak as it ends any Linux
// command: the terminal put back, the status 128 and the signal's number.
TEST(VelmakTerminal, ASignalEndsTheFullScreenWithItsStatus) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal_number);
    VelmakScene scene;
    ASSERT_TRUE(scene.kivo_running());
    TmuxSession session;
    const std::string directory = session.directory().string();
    session.start("stty -g > " + directory + "/before; (" + scene.velmak_command("") +
                      "); echo \"EXIT $?\"; stty -g > " + directory + "/after; echo DONE; read finish",
                  scene.environment());
    ASSERT_TRUE(session.wait_for("EDIT .SKD FILE"));
    const pid_t shell = static_cast<pid_t>(std::atol(session.query("#{pane_pid}").c_str()));
    const pid_t velmak = descendant_running(shell, std::filesystem::canonical(scene.program()));
    ASSERT_GT(velmak, 0);
    ASSERT_EQ(kill(velmak, signal_number), 0);
    EXPECT_TRUE(session.wait_for("EXIT " + std::to_string(128 + signal_number)))
        << testing::PrintToString(session.capture());
    ASSERT_TRUE(session.wait_for("DONE"));
    EXPECT_EQ(session.query("#{alternate_on} #{cursor_flag}"), "0 1") << "full screen left, cursor shown";
    std::ifstream before{directory + "/before"};
    std::ifstream after{directory + "/after"};
    const std::string mode_before{std::istreambuf_iterator<char>{before}, {}};
    EXPECT_FALSE(mode_before.empty());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>{after}, {}), mode_before) << "terminal mode restored";
    session.send_keys({"Enter"});
  }
}

}  // namespace
