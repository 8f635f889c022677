// A whole schedule typed into a new file on a real terminal, as a user types it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "schedule_bytes.h"
#include "tmux_session.h"
#include "velmak_scene.h"

namespace {

// Next year's two digits, so that the typed date lies ahead.
std::string next_year_digits() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char digits[8] = {};
  std::snprintf(digits, sizeof digits, "%02d", (local.tm_year + 1901) % 100);
  return digits;
}

void print_screen(TmuxSession& session) {
  for (const std::string& row : session.capture()) {
    std::fprintf(stderr, "|%s\n", row.c_str());
  }
}

TEST(ScheduleEditorTerminal, AScheduleTypedIntoANewFileIsSavedInStartOrderAndShownAgain) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  VelmakScene scene;
  ASSERT_TRUE(scene.kivo_running());
  {
    std::ofstream job{scene.drive() / "JOBS" / "HELLO.BAT", std::ios::binary};
    job << "@ECHO HELLO\r\n";
  }
  const std::string year = next_year_digits();
  TmuxSession session;
  session.start(scene.velmak_command(), scene.environment());
  ASSERT_TRUE(session.wait_for("EDIT .SKD FILE"));

  session.send_text("e");
  ASSERT_TRUE(session.wait_for("ENTER NAME OF FILE YOU WISH TO CREATE:")) << "no schedule yet: straight to the name";
  EXPECT_TRUE(session.wait_for("No .SKD files exist on this subdirectory"));
  session.send_text("week");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for("NOT EDITING"));

  session.send_text("hello");
  session.send_keys({"Tab"});
  session.send_text("9:30");
  session.send_keys({"Tab"});
  session.send_text("12-25-" + year);
  session.send_keys({"Tab"});
  session.send_text("d");
  session.send_keys({"Tab"});
  session.send_text("hello now");
  session.send_keys({"Tab"});
  session.send_text("c");
  session.send_keys({"Tab"});
  ASSERT_TRUE(session.wait_for("C:\\JOBS\\HELLO NOW")) << testing::PrintToString(session.capture());
  session.send_keys({"F3"});
  ASSERT_TRUE(session.wait_for("COMMANDS"));

  const std::string header = schedule_header("WEEK    .SKD");
  const std::string expected = header + record(3, "C:\\JOBS\\HELLO", " 9:30A", "12-25-" + year, "D") +
                               record(3, "C:\\JOBS\\HELLO NOW", "C", "", "");
  std::string saved;
  for (int tries = 0; tries < 50 && saved != expected; ++tries) {
    saved = read_text(scene.drive() / "JOBS" / "WEEK.SKD");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(saved, expected);

  // The same file, opened again, shows the same lines.
  session.send_text("e");
  ASSERT_TRUE(session.wait_for("NOT EDITING"));
  const std::vector<std::string> rows = session.capture();
  EXPECT_NE(rows[8].find("C:\\JOBS\\HELLO                     9:30A     12-25-" + year + "           D"),
            std::string::npos)
      << rows[8];
  EXPECT_NE(rows[9].find("C:\\JOBS\\HELLO NOW                C"), std::string::npos) << rows[9];
  EXPECT_NE(rows[4].find(".BAT"), std::string::npos) << rows[4];
  EXPECT_NE(rows[2].find("WEEK    .SKD"), std::string::npos) << rows[2];
  session.send_keys({"Escape"});
  ASSERT_TRUE(session.wait_for("COMMANDS"));
  session.send_keys({"Escape"});
  const std::optional<int> status = session.wait_for_exit();
  if (!status) {
    print_screen(session);
  }
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(read_text(scene.drive() / "JOBS" / "WEEK.SKD"), expected) << "ESC without changes writes nothing";
}

}  // namespace
