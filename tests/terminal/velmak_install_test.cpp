#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/record_bytes.h"
#include "platform/host/install_record.h"
#include "tmux_session.h"
#include "velmak_scene.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

std::string bytes_of(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

bool screen_shows(TmuxSession& session, const std::string& text) {
  for (const std::string& row : session.capture()) {
    if (row.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void print_screen(TmuxSession& session) {
  for (const std::string& row : session.capture()) {
    std::fprintf(stderr, "|%s\n", row.c_str());
  }
}

// Leaves the main menu with ESC and expects a clean end.
void leave(TmuxSession& session) {
  session.send_keys({"Escape"});
  const std::optional<int> status = session.wait_for_exit();
  if (!status) {
    print_screen(session);
  }
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

class VelmakInstallTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
    ASSERT_TRUE(scene.kivo_running());
    offset = find_install_record(scene.program());
    ASSERT_GT(offset, 0);
    before = bytes_of(scene.program());
    mode_before = fs::status(scene.program()).permissions();
  }
  VelmakScene scene{false};
  long offset = -1;
  std::string before;
  fs::perms mode_before = fs::perms::none;
};

TEST_F(VelmakInstallTerminal, UninstalledCopyIsInstalledIntoItselfAndStartsStraightToTheMenuAfterwards) {
  {
    TmuxSession session;
    session.start(scene.velmak_command(), scene.environment());
    ASSERT_TRUE(session.wait_for("SCHEDULER DIRECTORY:")) << (print_screen(session), "");
    EXPECT_TRUE(screen_shows(session, " INSTALLATION "));
    session.send_text("c:\\nowhere");
    session.send_keys({"Enter"});
    ASSERT_TRUE(session.wait_for("BAD PATHNAME, HIT <ENTER> TO CONTINUE")) << (print_screen(session), "");
    session.send_keys({"Enter"});
    session.send_text("c:\\velmak");
    session.send_keys({"Enter"});
    ASSERT_TRUE(session.wait_for("EDIT .SKD FILE")) << (print_screen(session), "");
    EXPECT_FALSE(screen_shows(session, "SCHEDULER DIRECTORY:"));
    // Back in the user's directory.
    EXPECT_TRUE(screen_shows(session, "CURRENT PATH:  C:\\JOBS")) << (print_screen(session), "");
    leave(session);
  }
  // The running program's file now differs only in the record's bytes.
  EXPECT_TRUE(only_record_changed(before, bytes_of(scene.program()), offset, "C:\\VELMAK"));
  EXPECT_TRUE(fs::status(scene.program()).permissions() == mode_before);
  // The resident program's copy of the directory, where it finds VELMAK.EXE.
  EXPECT_EQ(bytes_of(scene.state() / "resident.block").substr(393, 10), "C:\\VELMAK\0"s);

  TmuxSession again;
  again.start(scene.velmak_command(), scene.environment());
  ASSERT_TRUE(again.wait_for("EDIT .SKD FILE")) << (print_screen(again), "");
  EXPECT_FALSE(screen_shows(again, "SCHEDULER DIRECTORY:"));
  leave(again);
}

TEST_F(VelmakInstallTerminal, ReadOnlyProgramFileIsRefusedAndLeftAsItWas) {
  fs::permissions(scene.program(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  TmuxSession session;
  session.start(scene.velmak_command(), scene.environment());
  ASSERT_TRUE(session.wait_for("SCHEDULER DIRECTORY:")) << (print_screen(session), "");
  session.send_text("C:\\VELMAK");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for("ERROR -- VELMAK.EXE is a Read Only File")) << (print_screen(session), "");
  session.send_keys({"Enter"});
  // ESC at the prompt ends the program.
  session.send_keys({"Escape"});
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(bytes_of(scene.program()), before);
}

}  // namespace
