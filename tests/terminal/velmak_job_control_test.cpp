// Job control on a real terminal: Ctrl-Z and SIGTSTP stop velmak with the
// terminal put back, and fg brings the same screen back.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "eventually.h"
#include "tmux_session.h"
#include "velmak_scene.h"

namespace {

// The state letter of a process: R, S, T (stopped), ...
char process_state(int pid) {
  const std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
  const size_t end_of_name = stat.rfind(')');
  return end_of_name == std::string::npos || end_of_name + 2 >= stat.size() ? '?' : stat[end_of_name + 2];
}

TEST(VelmakJobControl, CtrlZAndSigtstpStopWithTheTerminalPutBackAndFgRedrawsTheScreen) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  VelmakScene scene;
  ASSERT_TRUE(scene.kivo_running());
  TmuxSession session;
  const std::string directory = session.directory().string();
  session.start("sh -i", scene.environment());
  // Started in the foreground, as a job the shell can stop and resume; the
  // pid file holds its process id, kept through the exec.
  session.send_text("stty -g > " + directory + "/before; cd " + shell_quote((scene.drive() / "JOBS").string()) +
                    " && sh -c " + shell_quote("echo $$ > " + directory + "/pid; exec \"$0\"") + " " +
                    shell_quote(scene.program().string()));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for("EDIT .SKD FILE")) << describe_rows(session.capture());
  // A screen other than the first one drawn, once velmak has moved to it: the
  // bar moves in colour only, below the clock line, which may turn meanwhile.
  const auto below_clock = [&] {
    const std::string screen = session.capture_with_attributes();
    return screen.substr(std::min(screen.find('\n'), screen.size()));
  };
  const std::string first = below_clock();
  session.send_keys({"Down"});
  ASSERT_TRUE(eventually([&] { return below_clock() != first; })) << describe_rows(session.capture());
  const std::string cursor_format = "#{cursor_flag} #{cursor_x} #{cursor_y}";
  const std::vector<std::string> menu = session.capture();
  const std::string menu_cursor = session.query(cursor_format);
  const int pid = std::atoi(read_text(session.directory() / "pid").c_str());
  ASSERT_GT(pid, 0);

  const struct {
    const char* what;
    bool typed;
  } cases[] = {{"Ctrl-Z", true}, {"SIGTSTP sent from outside", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.typed) {
      session.send_keys({"C-z"});
    } else {
      ASSERT_EQ(kill(pid, SIGTSTP), 0);
    }
    ASSERT_TRUE(eventually([&] { return process_state(pid) == 'T'; }));
    ASSERT_TRUE(eventually([&] { return session.query("#{alternate_on}") == "0"; }))
        << "the full screen is left while stopped";
    const std::filesystem::path stopped = session.directory() / "stopped";
    std::filesystem::remove(stopped);
    session.send_text("stty -g > " + stopped.string() + "; clear; fg");
    session.send_keys({"Enter"});
    ASSERT_TRUE(eventually([&] { return !read_text(stopped).empty(); })) << describe_rows(session.capture());
    EXPECT_EQ(read_text(stopped), read_text(session.directory() / "before")) << "the shell's terminal mode";
    EXPECT_TRUE(eventually([&] { return rows_below_clock(session.capture()) == rows_below_clock(menu); }))
        << describe_rows(session.capture());
    EXPECT_EQ(session.query(cursor_format), menu_cursor);
  }
  // Ctrl-C keeps its meaning: the break ends velmak.
  session.send_keys({"C-c"});
  ASSERT_TRUE(eventually([&] { return !std::filesystem::exists("/proc/" + std::to_string(pid)); }));
  session.send_text("echo \"EXIT $?\"");
  session.send_keys({"Enter"});
  EXPECT_TRUE(session.wait_for("EXIT 0")) << describe_rows(session.capture());
}

}  // namespace
