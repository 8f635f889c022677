// The scheduler on a terminal one row short of 25: every screen shows as on
// 25 rows with one row of nothing but frame edges and blanks left out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tmux_session.h"
#include "velmak_scene.h"

namespace {

struct Step {
  const char* what;
  std::vector<std::string> keys;  // tmux key names; a text of several letters is typed
  const char* shown;              // text that shows once the screen is drawn
};

void press(TmuxSession& session, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key.size() > 1 && key.find_first_of("abcdefghijklmnopqrstuvwxyz") == 0) {
      session.send_text(key);
    } else {
      session.send_keys({key});
    }
  }
}

// The same screen, settled: two captures in a row that agree.
std::vector<std::string> settled(TmuxSession& session) {
  std::vector<std::string> rows = session.capture();
  for (int tries = 0; tries < 50; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    std::vector<std::string> again = session.capture();
    if (again == rows) {
      break;
    }
    rows = again;
  }
  return rows;
}

// Runs velmak with arguments on 25 and on 24 rows, takes both through the
// steps, and compares each screen: the short one is the full one without its
// row 20, which holds nothing but frame edges; the cursor stands alike.
void expect_row_twenty_left_out(const VelmakScene& scene, const std::string& arguments,
                                const std::vector<Step>& steps) {
  TmuxSession full{25};
  TmuxSession short_one{24};
  for (TmuxSession* session : {&full, &short_one}) {
    session->start(scene.velmak_command(arguments), scene.environment());
  }
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (TmuxSession* session : {&full, &short_one}) {
      press(*session, step.keys);
      ASSERT_TRUE(session->wait_for(step.shown)) << describe_rows(session->capture());
    }
    const std::vector<std::string> rows = settled(full);
    const std::vector<std::string> short_rows = settled(short_one);
    EXPECT_EQ(rows[20].find_first_not_of(" ╔╗╚╝║═"), std::string::npos) << rows[20];
    std::vector<std::string> expected = rows_below_clock(rows);
    expected.erase(expected.begin() + 19);  // row 20, counted from row 1
    EXPECT_EQ(rows_below_clock(short_rows), expected) << describe_rows(short_rows);

    const std::string cursor = full.query("#{cursor_flag} #{cursor_x} #{cursor_y}");
    const std::string short_cursor = short_one.query("#{cursor_flag} #{cursor_x} #{cursor_y}");
    if (cursor.starts_with("1 ")) {
      ASSERT_LT(std::stoi(cursor.substr(cursor.rfind(' ') + 1)), 20) << "no screen here has its cursor lower";
      EXPECT_EQ(short_cursor, cursor);
    } else {
      EXPECT_TRUE(short_cursor.starts_with("0 ")) << short_cursor;
    }
  }
}

class VelmakShortTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }
};

TEST_F(VelmakShortTerminal, EveryScreenLeavesOutRowTwentyAndKeepsTheCursorOnItsText) {
  VelmakScene scene;
  ASSERT_TRUE(scene.kivo_running());
  expect_row_twenty_left_out(
      scene, "",
      {
          {"main menu", {}, "EDIT .SKD FILE"},
          {"help", {"F1"}, "<ESC to Exit HELP>"},
          {"log viewer", {"Escape", "l"}, "TOTAL LINES:"},
          {"change path", {"Escape", "c"}, "ENTER NEW PATHNAME:"},
          {"new file name in the chooser", {"Escape", "e"}, "ENTER NAME OF FILE YOU WISH TO CREATE:"},
          {"editor", {"week", "Enter"}, "NOT EDITING"},
          {"editing a field", {"hello"}, "End edit"},
          {"an error in the start up", {"Escape", "Escape", "y", "s"}, "CANNOT STARTUP A BLANK FILE"},
          {"the waiting view", {"Enter", "v"}, "THERE IS NO RUNNING PROCESS"},
      });
}

TEST_F(VelmakShortTerminal, TheInstallationLeavesOutRowTwentyToo) {
  VelmakScene scene{false};
  expect_row_twenty_left_out(scene, "", {{"installation", {}, "SCHEDULER DIRECTORY:"}});
}

}  // namespace
