// velmak's own screens on terminal types whose terminfo lacks keys that the
// terminal (here tmux) sends: the keys work, and nothing ends or leaks text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tmux_session.h"
#include "velmak_scene.h"

namespace {

const std::string menu_items[] = {"EDIT .SKD FILE", "LOOK AT VELMAK.LOG", "CHANGE CURRENT PATH"};

// What stands before text on its row, attributes included, as tmux shows it.
std::string row_before(const std::string& screen, const std::string& text) {
  const size_t at = screen.find(text);
  if (at == std::string::npos) {
    return "";
  }
  const size_t start = screen.rfind('\n', at);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  return screen.substr(from, at - from);
}

// The one of three menu items drawn unlike the other two, or "".
std::string selected_item(TmuxSession& session) {
  const std::string screen = session.capture_with_attributes();
  std::string looks[3];
  for (int item = 0; item < 3; ++item) {
    looks[item] = row_before(screen, menu_items[item]);
  }
  for (int item = 0; item < 3; ++item) {
    const std::string& first_other = looks[(item + 1) % 3];
    const std::string& second_other = looks[(item + 2) % 3];
    if (looks[item] != first_other && first_other == second_other) {
      return menu_items[item];
    }
  }
  return "";
}

bool wait_until_selected(TmuxSession& session, const std::string& item) {
  for (int tries = 0; tries < 150; ++tries) {
    if (selected_item(session) == item) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(VelmakKeys, PgDnF5AndF6AreRefusedAtTheMenuHomeEndAndPgDnMoveOnTermsThatLackThem) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  for (const char* term : {"vt100", "xterm-256color"}) {
    SCOPED_TRACE(term);
    VelmakScene scene;
    TmuxSession session;
    session.start(std::string{"export TERM="} + term + "; " + scene.velmak_command("week"), scene.environment());
    ASSERT_TRUE(session.wait_for("EDIT .SKD FILE"));
    ASSERT_TRUE(wait_until_selected(session, "EDIT .SKD FILE"));
    // Keys the menu has no use for: each a bell, none an end.
    session.send_keys({"NPage"});
    session.send_keys({"F5"});
    session.send_keys({"F6"});
    session.send_keys({"End"});
    EXPECT_TRUE(wait_until_selected(session, "CHANGE CURRENT PATH"));
    session.send_keys({"Home"});
    EXPECT_TRUE(wait_until_selected(session, "EDIT .SKD FILE"));

    session.send_keys({"F1"});
    ASSERT_TRUE(session.wait_for("WELCOME TO VELMAK"));
    session.send_keys({"NPage"});
    EXPECT_TRUE(session.wait_for("THE RESIDENT PROGRAM KIVO")) << testing::PrintToString(session.capture());
    session.send_keys({"Escape"});
    ASSERT_TRUE(wait_until_selected(session, "EDIT .SKD FILE"));
    for (const std::string& row : session.capture()) {
      EXPECT_EQ(row.find('~'), std::string::npos) << row;
    }
    session.send_keys({"Escape"});
    EXPECT_EQ(session.wait_for_exit(), std::optional<int>(0));
  }
}

}  // namespace
