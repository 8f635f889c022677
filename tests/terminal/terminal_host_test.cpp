// The real terminal host under tmux: drawing, keys, cursor, resize, signals,
// line mode, and a clean end every way the program can end.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "terminal/tmux_session.h"

namespace {

const TmuxSession::Environment utf8_locale = {{"LC_ALL", "C.UTF-8"}};

std::string repeat(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) {
    result += text;
  }
  return result;
}

const std::string frame_top = std::string(10, ' ') + "╔" + repeat("═", 39) + "╗";
const std::string frame_side = std::string(10, ' ') + "║" + std::string(39, ' ') + "║";
const std::string frame_bottom = std::string(10, ' ') + "╚" + repeat("═", 39) + "╝";

class TerminalHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }

  // Runs the demo between two readings of the terminal's mode, prints its exit
  // status, and keeps the shell until Enter so the terminal can be examined;
  // launcher goes before the program (env -u TERM, ...).
  static void start_demo(TmuxSession& session, const std::string& arguments = "",
                         const TmuxSession::Environment& environment = utf8_locale, const std::string& launcher = "") {
    const std::string directory = session.directory().string();
    const std::string program = "echo $$ > " + directory + "/pid; exec " + TERMINAL_DEMO + " " + arguments;
    session.start("trap : INT; stty -g > " + directory + "/before; " + launcher + " sh -c " + shell_quote(program) +
                      "; echo \"EXIT $?\"; stty -g > " + directory + "/after; echo DONE; read finish",
                  environment);
  }

  static void expect_ended_with(TmuxSession& session, int status) {
    EXPECT_TRUE(session.wait_for("EXIT " + std::to_string(status))) << testing::PrintToString(session.capture());
    ASSERT_TRUE(session.wait_for("DONE"));
    EXPECT_EQ(session.query("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}#{keypad_flag}"), "0 1 00")
        << "full screen left, cursor shown, keypad given back";
    const std::string before = read_text(session.directory() / "before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(read_text(session.directory() / "after"), before) << "terminal mode restored";
    session.send_keys({"Enter"});
    EXPECT_EQ(session.wait_for_exit(), std::optional<int>(0));
  }

  static int demo_pid(TmuxSession& session) { return std::atoi(read_text(session.directory() / "pid").c_str()); }
};

TEST_F(TerminalHost, DrawsCodePage437AsUnicodeInColourAndEscLeavesTheTerminalAsItWas) {
  TmuxSession session;
  start_demo(session);
  ASSERT_TRUE(session.wait_for("YELLOW TEXT")) << testing::PrintToString(session.capture());
  const std::vector<std::string> rows = session.capture();
  EXPECT_EQ(rows[2], frame_top);
  EXPECT_EQ(rows[3], frame_side);
  EXPECT_EQ(rows[7], std::string(10, ' ') + "║" + std::string(39, ' ') + "║");
  EXPECT_EQ(rows[8], frame_bottom);
  EXPECT_EQ(rows[6], std::string(10, ' ') + "║   ↑↓→← ◄┘ ENTER" + std::string(23, ' ') + "║");
  EXPECT_EQ(rows[24], "ESC ENDS, H HIDES THE CURSOR");
  EXPECT_EQ(rows[0], "");

  const std::string coloured = session.capture_with_attributes();
  EXPECT_NE(coloured.find("\x1b[36m\x1b[40m║"), std::string::npos) << "cyan frame";
  EXPECT_NE(coloured.find("\x1b[93m\x1b[40mYELLOW TEXT"), std::string::npos) << "yellow as bright colour 11";
  EXPECT_NE(coloured.find("\x1b[30m\x1b[47mREVERSE"), std::string::npos) << "black on light grey";

  session.send_keys({"Escape"});
  expect_ended_with(session, 0);
  EXPECT_EQ(session.capture()[2], "") << "the frame went with the full screen";
}

TEST_F(TerminalHost, KeysArriveWithTheirDosCodes) {
  TmuxSession session;
  start_demo(session);
  ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
  const struct {
    std::vector<std::string> keys;  // tmux key names, or text typed as it is
    bool literal;
    const char* shown;
  } cases[] = {
      {{"F1"}, false, "KEY 0 59"},    {{"F2"}, false, "KEY 0 60"},   {{"F5"}, false, "KEY 0 63"},
      {{"F6"}, false, "KEY 0 64"},    {{"F10"}, false, "KEY 0 68"},  {{"Up"}, false, "KEY 0 72"},
      {{"Down"}, false, "KEY 0 80"},  {{"Left"}, false, "KEY 0 75"}, {{"Right"}, false, "KEY 0 77"},
      {{"Home"}, false, "KEY 0 71"},  {{"End"}, false, "KEY 0 79"},  {{"PPage"}, false, "KEY 0 73"},
      {{"NPage"}, false, "KEY 0 81"}, {{"IC"}, false, "KEY 0 82"},   {{"DC"}, false, "KEY 0 83"},
      {{"Enter"}, false, "KEY 13 0"}, {{"Tab"}, false, "KEY 9 0"},   {{"BSpace"}, false, "KEY 8 0"},
      {{"a"}, true, "KEY 97 0"},      {{"Y"}, true, "KEY 89 0"},     {{"é"}, true, "KEY 130 0"},
      {{"C-h"}, false, "KEY 8 0"},    {{"ü"}, true, "KEY 129 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys[0]);
    if (c.literal) {
      session.send_text(c.keys[0]);
    } else {
      session.send_keys(c.keys);
    }
    EXPECT_TRUE(session.wait_for(c.shown, 3000)) << session.capture()[10];
  }
  // A sequence of no PC key is one key that no screen uses.
  session.send_bytes("\x1b[99~");
  EXPECT_TRUE(session.wait_for("KEY 0 255", 3000)) << session.capture()[10];
  session.send_keys({"F3"});
  EXPECT_TRUE(session.wait_for("KEY 0 61", 3000)) << session.capture()[10];
  session.send_keys({"Escape"});
  expect_ended_with(session, 0);
}

TEST_F(TerminalHost, CursorStandsWhereTheProgramPutsItUntilItIsHidden) {
  TmuxSession session;
  start_demo(session);
  ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
  EXPECT_EQ(session.query("#{cursor_x} #{cursor_y} #{cursor_flag}"), "20 12 1");
  session.send_text("h");
  ASSERT_TRUE(session.wait_for("KEY 104 0"));
  EXPECT_EQ(session.query("#{cursor_flag}"), "0");
  session.send_keys({"Escape"});
  expect_ended_with(session, 0);
}

TEST_F(TerminalHost, CtrlCAndTerminatingSignalsEndThroughTheBreakHandler) {
  const struct {
    const char* name;
    int signal_number;  // 0: type Ctrl-C
  } cases[] = {{"Ctrl-C", 0}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession session;
    start_demo(session);
    ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
    if (c.signal_number == 0) {
      session.send_keys({"C-c"});
    } else {
      ASSERT_EQ(kill(demo_pid(session), c.signal_number), 0);
    }
    expect_ended_with(session, 3);
  }
}

TEST_F(TerminalHost, AProgramThatNeverWaitsForAKeyEndsAtTheSecondSignal) {
  const struct {
    const char* name;
    int signal_number;
  } cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession session;
    start_demo(session, "--busy");
    ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
    ASSERT_EQ(kill(demo_pid(session), c.signal_number), 0);
    // Two signals sent at once would arrive as one.
    EXPECT_FALSE(session.wait_for("EXIT", 300)) << "the first signal waits for a wait for a key";
    ASSERT_EQ(kill(demo_pid(session), c.signal_number), 0);
    expect_ended_with(session, 128 + c.signal_number);
  }
}

TEST_F(TerminalHost, EveryOtherSignalThatEndsTheProgramLeavesTheTerminalAsItWas) {
  const struct {
    const char* name;
    int signal_number;
  } cases[] = {{"SIGQUIT", SIGQUIT}, {"SIGUSR1", SIGUSR1}, {"SIGPIPE", SIGPIPE}, {"SIGALRM", SIGALRM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession session;
    start_demo(session);
    ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
    ASSERT_EQ(kill(demo_pid(session), c.signal_number), 0);
    expect_ended_with(session, 128 + c.signal_number);
  }
}

TEST_F(TerminalHost, AnAbortLeavesTheTerminalAsItWas) {
  TmuxSession session;
  start_demo(session, "--abort");
  EXPECT_TRUE(session.wait_for("EXIT 134")) << testing::PrintToString(session.capture());
  expect_ended_with(session, 134);
}

TEST_F(TerminalHost, ASmallTerminalShowsANoticeIgnoresKeysAndAResizeRedrawsEverything) {
  TmuxSession session;
  start_demo(session);
  ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
  session.send_keys({"F1"});
  ASSERT_TRUE(session.wait_for("KEY 0 59"));
  session.resize(70, 20);
  ASSERT_TRUE(session.wait_for("velmak needs at least 80 columns; this terminal has 70 x 20."))
      << testing::PrintToString(session.capture());
  EXPECT_TRUE(session.wait_for("velmak needs at least 24 rows; this terminal has 70 x 20."));
  EXPECT_TRUE(session.wait_for("(in tmux, turn the status line off: tmux set status off),"));
  EXPECT_EQ(session.capture()[2].find("╔"), std::string::npos) << "no broken screen under the notice";
  session.send_text("a");  // unseen screens take no keys

  // One row short: the blank row 20 is left out, the rows below move up one.
  session.resize(80, 24);
  ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
  std::vector<std::string> rows = session.capture();
  EXPECT_EQ(rows[2], frame_top);
  EXPECT_EQ(rows[23], "ESC ENDS, H HIDES THE CURSOR");
  EXPECT_EQ(session.query("#{cursor_x} #{cursor_y}"), "20 12");

  session.resize(80, 25);
  for (int tries = 0; tries < 100 && session.capture()[24].empty(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  rows = session.capture();
  EXPECT_EQ(rows[24], "ESC ENDS, H HIDES THE CURSOR");
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[2], frame_top);
  EXPECT_EQ(rows[8], frame_bottom);
  EXPECT_EQ(rows[10], "              KEY 0 59");
  session.send_keys({"Escape"});
  expect_ended_with(session, 0);
}

TEST_F(TerminalHost, ATerminalWithoutAPageOfItsOwnIsClearedAtTheEnd) {
  const struct {
    const char* arguments;
    std::vector<std::string> keys;
    int status;
  } cases[] = {{"", {"Escape"}, 0}, {"--abort", {}, 134}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    TmuxSession session;
    start_demo(session, c.arguments, utf8_locale, "env TERM=vt100");
    if (!c.keys.empty()) {
      ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
      session.send_keys(c.keys);
    }
    ASSERT_TRUE(session.wait_for("DONE"));
    for (const std::string& row : session.capture()) {
      // vt100's clear has a padding mark, which must not show either.
      for (const char* drawn : {"╔", "║", "YELLOW TEXT", "ESC ENDS", "$<"}) {
        EXPECT_EQ(row.find(drawn), std::string::npos) << row;
      }
    }
    expect_ended_with(session, c.status);
  }
}

TEST_F(TerminalHost, ASmallerTerminalIsAskedToGrowAndALargeOneIsNot) {
  const struct {
    int rows;
    bool asked;
  } cases[] = {{24, true}, {25, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    TmuxSession session{c.rows};
    const std::filesystem::path output = session.directory() / "output";
    // The pane's output is recorded from before the demo starts.
    start_demo(session, "", utf8_locale, "sleep 0.5;");
    session.record_output(output);
    ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
    EXPECT_EQ(read_text(output).find("\x1b[8;25;80t") != std::string::npos, c.asked);
    session.send_keys({"Escape"});
    expect_ended_with(session, 0);
  }
}

TEST_F(TerminalHost, LineModeTextWithoutUtf8ShowsAsciiAndNoControlCharacter) {
  TmuxSession session;
  start_demo(session, "--line", {{"LC_ALL", "C"}});
  // 1Bh is an arrow here, not an escape that would start a terminal sequence.
  ASSERT_TRUE(session.wait_for("LINE MODE, ESC ENDS ^<")) << testing::PrintToString(session.capture());
  session.send_keys({"Escape"});
  expect_ended_with(session, 0);
}

TEST_F(TerminalHost, WithoutUtf8TheFrameUsesTheTerminalsLineDrawingSet) {
  TmuxSession session;
  start_demo(session, "", {{"LC_ALL", "C"}});
  ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
  // tmux keeps line-drawing characters as the VT100 letters, shifted out.
  const std::string coloured = session.capture_with_attributes();
  EXPECT_NE(coloured.find("\x0elqqqq"), std::string::npos) << coloured;
  EXPECT_EQ(session.capture()[2], std::string(10, ' ') + "l" + std::string(39, 'q') + "k");
  EXPECT_EQ(session.capture()[8], std::string(10, ' ') + "m" + std::string(39, 'q') + "j");
  session.send_keys({"Escape"});
  expect_ended_with(session, 0);
}

TEST_F(TerminalHost, ColourDepthDecidesHowAttributesShow) {
  const struct {
    const char* name;
    const char* launcher;  // tmux sets TERM itself, so a changed TERM goes here
    const char* yellow;
    const char* reverse;
  } cases[] = {
      {"eight colours: bright is bold", "env -u COLORTERM -u VTE_VERSION TERM=screen",
       "\x1b[0;1m\x1b[33m\x1b[40mYELLOW TEXT", "\x1b[30m\x1b[47mREVERSE"},
      {"eight in terminfo, a VTE terminal: bright colours", "env -u COLORTERM VTE_VERSION=7002 TERM=screen",
       "\x1b[93m\x1b[40mYELLOW TEXT", "\x1b[30m\x1b[47mREVERSE"},
      {"eight in terminfo, COLORTERM: bright colours", "env -u VTE_VERSION COLORTERM=truecolor TERM=screen",
       "\x1b[93m\x1b[40mYELLOW TEXT", "\x1b[30m\x1b[47mREVERSE"},
      {"NO_COLOR: monochrome", "env NO_COLOR=1", "\x1b[1mYELLOW TEXT", "\x1b[7mREVERSE"},
      {"empty NO_COLOR: colour", "env NO_COLOR=", "\x1b[93m\x1b[40mYELLOW TEXT", "\x1b[30m\x1b[47mREVERSE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession session;
    start_demo(session, "", utf8_locale, c.launcher);
    ASSERT_TRUE(session.wait_for("YELLOW TEXT"));
    const std::string coloured = session.capture_with_attributes();
    EXPECT_NE(coloured.find(c.yellow), std::string::npos) << coloured;
    EXPECT_NE(coloured.find(c.reverse), std::string::npos) << coloured;
    session.send_keys({"Escape"});
    expect_ended_with(session, 0);
  }
}

TEST_F(TerminalHost, LineModeReadsKeysFromTheTerminalAndCtrlCIsTheBreak) {
  TmuxSession session;
  start_demo(session, "--line");
  ASSERT_TRUE(session.wait_for("LINE MODE, ESC ENDS ↑←")) << testing::PrintToString(session.capture());
  const struct {
    const char* key;
    bool literal;
    const char* shown;
  } cases[] = {
      {"F1", false, "KEY 0 59"},    {"Up", false, "KEY 0 72"}, {"DC", false, "KEY 0 83"},
      {"Enter", false, "KEY 13 0"}, {"é", true, "KEY 130 0"},  {"BSpace", false, "KEY 8 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    if (c.literal) {
      session.send_text(c.key);
    } else {
      session.send_keys({c.key});
    }
    EXPECT_TRUE(session.wait_for(c.shown, 3000)) << testing::PrintToString(session.capture());
  }
  EXPECT_EQ(session.query("#{alternate_on}"), "0") << "no full screen in line mode";
  session.send_keys({"C-c"});
  expect_ended_with(session, 3);
}

TEST_F(TerminalHost, WithoutAUsableTerminalTheFullScreenFailsWithAMessage) {
  const struct {
    const char* name;
    const char* launcher;
    const char* redirection;
    const char* message;
  } cases[] = {
      {"TERM unset", "env -u TERM", "", "velmak: cannot show the full screen: TERM is not set"},
      {"unknown TERM", "env TERM=no-such-terminal", "", "curses does not know the terminal type"},
      {"TERM=dumb", "env TERM=dumb", "", "the terminal type \"dumb\" cannot place the cursor"},
      {"stdout a file", "", " > /dev/null", "standard input and output must be a terminal"},
      {"stdin not a terminal", "", " < /dev/null", "standard input and output must be a terminal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession session;
    start_demo(session, c.redirection, utf8_locale, c.launcher);
    EXPECT_TRUE(session.wait_for(c.message)) << testing::PrintToString(session.capture());
    expect_ended_with(session, 1);
  }
}

TEST_F(TerminalHost, InTheBackgroundTheFullScreenIsRefusedAndLineModeIsNotStopped) {
  TmuxSession session;
  const std::string demo = TERMINAL_DEMO;
  const std::string pid_file = (session.directory() / "pid").string();
  // With job control on, a background job has a process group of its own and
  // keeps the terminal as its input.
  session.start("set -m; " + demo + " & wait $!; echo \"EXIT $?\"; " + demo + " --line & echo $! > " + pid_file +
                    "; wait $!; echo \"EXIT $?\"; read finish",
                utf8_locale);
  EXPECT_TRUE(session.wait_for("velmak: cannot show the full screen: the program runs in the background"))
      << testing::PrintToString(session.capture());
  EXPECT_TRUE(session.wait_for("EXIT 1"));
  ASSERT_TRUE(session.wait_for("LINE MODE, ESC ENDS"));
  // A job stopped by the terminal would not end on SIGTERM.
  ASSERT_EQ(kill(demo_pid(session), SIGTERM), 0);
  EXPECT_TRUE(session.wait_for("EXIT 3")) << testing::PrintToString(session.capture());
  session.send_keys({"Enter"});
  EXPECT_EQ(session.wait_for_exit(), std::optional<int>(0));
}

}  // namespace
