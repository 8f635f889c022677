// A window resized while velmak was stopped: at fg velmak takes the size
// again and shows what it needs, the whole screen, the 24-row view or the
// notice that says what is short; the keypad's mode goes and comes with it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "eventually.h"
#include "tmux_session.h"
#include "velmak_scene.h"

namespace {

bool shows(const std::vector<std::string>& rows, const std::string& text) {
  return describe_rows(rows).find(text) != std::string::npos;
}

TEST(VelmakResume, AResizeWhileStoppedIsTakenAtFgForTwentyFiveTwentyFourTwentyThreeRowsAndSeventyNineColumns) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  VelmakScene scene;
  ASSERT_TRUE(scene.kivo_running());
  TmuxSession session{25};
  session.start("sh -i", scene.environment());
  session.send_text("cd " + shell_quote((scene.drive() / "JOBS").string()) + " && " +
                    shell_quote(scene.program().string()));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for("EDIT .SKD FILE")) << describe_rows(session.capture());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::vector<std::string> whole = rows_below_clock(session.capture());
  ASSERT_EQ(whole.size(), 24U);
  std::vector<std::string> short_view = whole;
  short_view.erase(short_view.begin() + 19);  // row 20, the frame's lower edge alone
  const std::string modes = "#{keypad_cursor_flag}#{keypad_flag}";
  EXPECT_EQ(session.query(modes), "11");

  const struct {
    int columns;
    int rows;
    const char* notice;  // nothing: the screen
  } cases[] = {
      {80, 24, nullptr},
      {80, 25, nullptr},
      {80, 23, "velmak needs at least 24 rows; this terminal has 80 x 23."},
      {79, 25, "velmak needs at least 80 columns; this terminal has 79 x 25."},
      {80, 24, nullptr},
      {80, 25, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    session.send_keys({"C-z"});
    ASSERT_TRUE(eventually([&] { return session.query("#{alternate_on}") == "0"; }));
    EXPECT_EQ(session.query(modes), "00") << "the keypad given back while stopped";
    session.resize(c.columns, c.rows);
    session.send_text("clear; fg");
    session.send_keys({"Enter"});
    if (c.notice != nullptr) {
      EXPECT_TRUE(eventually([&] { return shows(session.capture(), c.notice); })) << describe_rows(session.capture());
      EXPECT_FALSE(shows(session.capture(), "EDIT .SKD FILE")) << "no cut screen under the notice";
      continue;
    }
    const std::vector<std::string>& expected = c.rows == 25 ? whole : short_view;
    EXPECT_TRUE(eventually([&] { return rows_below_clock(session.capture()) == expected; }))
        << describe_rows(session.capture());
    EXPECT_EQ(session.query(modes), "11") << "the keypad in transmit mode again";
  }
  session.send_keys({"Escape"});
  EXPECT_TRUE(eventually([&] { return session.query("#{alternate_on}") == "0"; }));
  EXPECT_EQ(session.query(modes), "00");
}

}  // namespace
