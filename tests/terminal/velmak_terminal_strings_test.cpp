// What velmak sends to the terminal: blanks as blanks, not erased with ECH
// (alacritty's cursor would vanish on them), and under a TERM that names
// another terminal no string that opens an OSC or asks for the device's
// attributes (TERM=linux in kitty or st).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "schedule_bytes.h"
#include "tmux_session.h"
#include "velmak_scene.h"

namespace {

TEST(VelmakTerminalStrings, FieldsAreWrittenWithoutEchAndNoStringIsLeftOpenOrAsks) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  VelmakScene scene;
  ASSERT_TRUE(scene.kivo_running());
  std::ofstream{scene.drive() / "JOBS" / "WEEK.SKD", std::ios::binary}
      << schedule_header("WEEK    .SKD") + record(3, "C:\\JOBS\\OLD", " 9:30A", "12-25-30", "D");
  const std::regex erase_characters{"\x1b\\[[0-9]*X"};
  const std::regex device_query{"\x1b\\[\\?[0-9;]*c"};
  for (const char* term : {"xterm-256color", "linux"}) {
    SCOPED_TRACE(term);
    TmuxSession session;
    const std::filesystem::path output = session.directory() / "output";
    session.start(std::string{"sleep 0.3; export TERM="} + term + "; " + scene.velmak_command("week"),
                  scene.environment());
    session.record_output(output);
    ASSERT_TRUE(session.wait_for("EDIT .SKD FILE")) << describe_rows(session.capture());
    // A field blanked as its first key is typed, then typed into, and its end.
    session.send_text("e");
    ASSERT_TRUE(session.wait_for("C:\\JOBS\\OLD"));
    session.send_text("new command");
    session.send_keys({"Home"});
    session.send_keys({"End"});
    session.send_text(" more");
    ASSERT_TRUE(session.wait_for("NEW COMMAND MORE")) << describe_rows(session.capture());
    session.send_keys({"Escape"});
    session.send_keys({"Escape"});
    ASSERT_TRUE(session.wait_for("EDIT .SKD FILE"));
    session.send_keys({"Escape"});
    ASSERT_EQ(session.wait_for_exit(), std::optional<int>(0));
    const std::string sent = read_text(output);
    ASSERT_NE(sent.find("NOT EDITING"), std::string::npos) << "the output is recorded";
    EXPECT_FALSE(std::regex_search(sent, erase_characters)) << "blanks erased with ECH";
    EXPECT_FALSE(std::regex_search(sent, device_query)) << "a device-attributes request";
    EXPECT_EQ(sent.find("\x1b]R"), std::string::npos) << "an OSC left open";
  }
}

// The suspension and the return under TERM=linux in a terminal that is no
// Linux console: the shell gets its cursor back and no reply lands in it.
TEST(VelmakTerminalStrings, CtrlZAndFgUnderTermLinuxSendNoDeviceQueryAndLeaveNoStringOpen) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  VelmakScene scene;
  ASSERT_TRUE(scene.kivo_running());
  TmuxSession session;
  const std::filesystem::path output = session.directory() / "output";
  session.start("sh -i", scene.environment());
  session.record_output(output);
  session.send_text("cd " + shell_quote((scene.drive() / "JOBS").string()) + " && TERM=linux " +
                    shell_quote(scene.program().string()));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for("EDIT .SKD FILE")) << describe_rows(session.capture());
  session.send_keys({"C-z"});
  ASSERT_TRUE(session.wait_for("Stopped")) << describe_rows(session.capture());
  EXPECT_EQ(session.query("#{cursor_flag}"), "1") << "the shell's cursor shows";
  session.send_text("fg");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for("EDIT .SKD FILE")) << describe_rows(session.capture());
  session.send_keys({"Escape"});
  session.send_text("echo DONE$((6*7))");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for("DONE42")) << describe_rows(session.capture());
  const std::string sent = read_text(output);
  EXPECT_FALSE(std::regex_search(sent, std::regex{"\x1b\\[\\?[0-9;]*c"})) << "a device-attributes request";
  const size_t osc = sent.rfind("\x1b]");
  EXPECT_TRUE(osc == std::string::npos || sent.find("\x1b\\", osc) != std::string::npos ||
              sent.find('\a', osc) != std::string::npos)
      << "an OSC left open";
  EXPECT_EQ(session.query("#{cursor_flag}"), "1");
}

}  // namespace
