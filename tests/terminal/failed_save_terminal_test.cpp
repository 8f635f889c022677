// A save from the editor that the disk refuses, or that is killed on its way,
// on a real terminal: the schedule file keeps every old line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "schedule_bytes.h"
#include "tmux_session.h"
#include "velmak_scene.h"

namespace fs = std::filesystem;

namespace {

bool strace_works() { return std::system("strace -o /dev/null true >/dev/null 2>&1") == 0; }

TEST(FailedSaveTerminal, ADeletionSavedOntoAFailingDiskOrKilledMidwayLeavesEveryOldLine) {
  if (!TmuxSession::available() || !strace_works()) {
    GTEST_SKIP() << "tmux and a working strace are needed to inject the fault into the real program";
  }
  struct Case {
    const char* what;
    std::string injection;  // strace options
    bool killed;
  };
  const Case cases[] = {
      {"no room on the disk", "-e trace=fsync -e inject=fsync:error=ENOSPC", false},
      {"killed at the rename", "-e trace=/^rename -e inject=/^rename:signal=KILL", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VelmakScene scene;
    ASSERT_TRUE(scene.kivo_running());
    const fs::path week = scene.drive() / "JOBS" / "WEEK.SKD";
    const std::string before = schedule_header("WEEK    .SKD") +
                               record(2, "C:\\UTIL\\FIRST", " 9:00A", "12-25-40", "D") +
                               record(2, "C:\\UTIL\\SECOND", "10:00A", "12-25-40", "D") +
                               record(2, "C:\\UTIL\\THIRD", "11:00A", "12-25-40", "D");
    // A run log already there: start-up writes nothing before the save.
    const std::string log_header =
        std::string("VELMAK  .LOG\0\x1a", 14) + std::string(131, '\0') + "&" + std::string(4, '\0');
    std::ofstream{scene.drive() / "VELMAK" / "VELMAK.LOG", std::ios::binary} << log_header;
    std::ofstream{week, std::ios::binary} << before;
    TmuxSession session;
    session.start("cd " + shell_quote((scene.drive() / "JOBS").string()) + " && strace -f -o /dev/null " + c.injection +
                      " " + shell_quote(scene.program().string()) + " WEEK",
                  scene.environment());
    ASSERT_TRUE(session.wait_for("EDIT .SKD FILE"));
    session.send_text("e");
    ASSERT_TRUE(session.wait_for("C:\\UTIL\\THIRD"));
    session.send_keys({"F4"});
    ASSERT_TRUE(session.wait_for("DELETE THIS LINE Y/N?"));
    session.send_text("y");
    session.send_keys({"F3"});
    if (c.killed) {
      EXPECT_EQ(session.wait_for_exit(), 128 + 9);
    } else {
      EXPECT_TRUE(session.wait_for("SCHEDULE NOT SAVED, THE FILE IS AS IT WAS"))
          << testing::PrintToString(session.capture());
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator(week.parent_path())) {
        names.push_back(entry.path().filename().string());
      }
      EXPECT_EQ(names, std::vector<std::string>{"WEEK.SKD"}) << "nothing is left beside it";
    }
    EXPECT_EQ(read_text(week), before);
  }
}

}  // namespace
