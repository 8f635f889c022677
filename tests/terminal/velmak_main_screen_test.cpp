#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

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
