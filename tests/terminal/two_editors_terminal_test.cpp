// Two editors on one schedule on real terminals: the later save asks before it
// writes over the earlier one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "schedule_bytes.h"
#include "tmux_session.h"
#include "velmak_scene.h"

namespace fs = std::filesystem;

namespace {

constexpr char question[] = "FILE CHANGED SINCE IT WAS LOADED, SAVE OVER IT Y/N?";

// Waits until the file holds the bytes; false after timeout_ms.
bool file_becomes(const fs::path& file, const std::string& bytes, int timeout_ms = 5000) {
  for (int waited = 0; waited < timeout_ms; waited += 20) {
    if (read_text(file) == bytes) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void open_editor(TmuxSession& session, const VelmakScene& scene) {
  session.start(scene.velmak_command("WEEK"), scene.environment());
  ASSERT_TRUE(session.wait_for("EDIT .SKD FILE"));
  session.send_text("e");
  ASSERT_TRUE(session.wait_for("C:\\UTIL\\SECOND"));
}

TEST(TwoEditorsTerminal, TheSecondSaveAsksAndNKeepsTheFirstSavesBytes) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is needed";
  }
  VelmakScene scene;
  ASSERT_TRUE(scene.kivo_running());
  const fs::path week = scene.drive() / "JOBS" / "WEEK.SKD";
  const std::string first = record(2, "C:\\UTIL\\FIRST", " 9:00A", "12-25-40", "D");
  const std::string second = record(2, "C:\\UTIL\\SECOND", "10:00A", "12-25-40", "D");
  const std::string header = schedule_header("WEEK    .SKD");
  std::ofstream{week, std::ios::binary} << header + first + second;

  TmuxSession one;
  TmuxSession other;
  open_editor(one, scene);
  open_editor(other, scene);

  // The first editor deletes the first line and saves.
  one.send_keys({"F4"});
  ASSERT_TRUE(one.wait_for("DELETE THIS LINE Y/N?"));
  one.send_text("y");
  one.send_keys({"F3"});
  ASSERT_TRUE(file_becomes(week, header + second)) << testing::PrintToString(one.capture());

  // The other deletes the second line, as if the file still held both.
  other.send_keys({"Down", "F4"});
  ASSERT_TRUE(other.wait_for("DELETE THIS LINE Y/N?"));
  other.send_text("y");
  other.send_keys({"F3"});
  ASSERT_TRUE(other.wait_for(question)) << testing::PrintToString(other.capture());
  other.send_text("n");
  ASSERT_TRUE(other.wait_for("NOT EDITING"));
  EXPECT_EQ(read_text(week), header + second) << "the first save's bytes are kept";
  const std::string screen = testing::PrintToString(other.capture());
  EXPECT_EQ(screen.find(question), std::string::npos) << "the question is gone: " << screen;
  EXPECT_NE(screen.find("C:\\UTIL\\FIRST"), std::string::npos) << "the edit is still on screen: " << screen;

  // Asked again, Y writes the other edit over it.
  other.send_keys({"F3"});
  ASSERT_TRUE(other.wait_for(question));
  other.send_text("y");
  EXPECT_TRUE(file_becomes(week, header + first));
}

}  // namespace
