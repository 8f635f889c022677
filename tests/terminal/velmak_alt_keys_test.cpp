// Alt and a key, as VTE, konsole, rxvt and tmux send it (ESC and the key),
// is one extended key that velmak's screens refuse with the bell: it never
// ends velmak, answers a question or throws typed text away. ESC alone is
// still ESC, and a sequence split by a slow link is still its one key.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "eventually.h"
#include "schedule_bytes.h"
#include "tmux_session.h"
#include "velmak_scene.h"

namespace {

class VelmakAltKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
    ASSERT_TRUE(scene_.kivo_running());
    std::ofstream{scene_.drive() / "JOBS" / "HELLO.BAT", std::ios::binary} << "@ECHO HELLO\r\n";
    std::ofstream{schedule(), std::ios::binary} << schedule_bytes_;
  }

  // velmak on the week's schedule, its output recorded from the start to count the bells.
  void start(TmuxSession& session, const TmuxSession::Environment& extra = {}) {
    TmuxSession::Environment environment = scene_.environment();
    environment.insert(environment.end(), extra.begin(), extra.end());
    session.start("sleep 0.3; " + scene_.velmak_command("week"), environment);
    session.record_output(output(session));
    ASSERT_TRUE(session.wait_for("EDIT .SKD FILE")) << describe_rows(session.capture());
  }
  void start() { start(session_); }

  std::filesystem::path schedule() const { return scene_.drive() / "JOBS" / "WEEK.SKD"; }
  static std::filesystem::path output(const TmuxSession& session) { return session.directory() / "output"; }
  static long bells(const TmuxSession& session) {
    const std::string text = read_text(output(session));
    return std::count(text.begin(), text.end(), '\a');
  }
  long bells() const { return bells(session_); }
  static bool rings_reach(const TmuxSession& session, long count) {
    return eventually([&] { return bells(session) >= count; });
  }
  bool rings_reach(long count) const { return rings_reach(session_, count); }
  bool still_running() { return !session_.wait_for_exit(300).has_value(); }

  VelmakScene scene_;
  TmuxSession session_;
  const std::string schedule_bytes_ =
      schedule_header("WEEK    .SKD") + record(3, "C:\\JOBS\\OLD", " 9:30A", "12-25-30", "D");
};

TEST_F(VelmakAltKeys, AtTheMenuAltLettersDigitsAndCursorKeysRingAndEscStillEnds) {
  start();
  const struct {
    const char* what;
    const char* bytes;
  } keys[] = {
      {"Alt-X", "\x1bx"},
      {"Alt-Shift-X", "\x1bX"},
      {"Alt-1",
       "\x1b"
       "1"},
      {"rxvt Alt-Up", "\x1b\x1b[A"},
      {"xterm Alt-Down", "\x1b[1;3B"},
      {"Alt-Q", "\x1bq"},
  };
  long rung = bells();
  for (const auto& key : keys) {
    SCOPED_TRACE(key.what);
    session_.send_bytes(key.bytes);
    EXPECT_TRUE(rings_reach(++rung)) << bells();
    EXPECT_TRUE(still_running()) << describe_rows(session_.capture());
  }
  EXPECT_TRUE(session_.wait_for("EDIT .SKD FILE"));
  session_.send_bytes("\x1b");
  EXPECT_EQ(session_.wait_for_exit(), std::optional<int>(0));
}

TEST_F(VelmakAltKeys, InAFieldAltKeepsTheTextAndAfterAChangeAltYRingsNeitherAskingNorAnswering) {
  start();
  session_.send_text("e");
  ASSERT_TRUE(session_.wait_for("C:\\JOBS\\OLD")) << describe_rows(session_.capture());
  long rung = bells();
  // Typed into the command field, with Alt-E between: the text kept. A field
  // ignores every extended key it has no use for, without the bell, as under DOS.
  session_.send_text("hel");
  ASSERT_TRUE(session_.wait_for("HEL")) << describe_rows(session_.capture());
  session_.send_bytes(
      "\x1b"
      "e");
  session_.send_bytes("\x1b\x1b[A");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_NE(describe_rows(session_.capture()).find("HEL"), std::string::npos) << describe_rows(session_.capture());
  EXPECT_EQ(describe_rows(session_.capture()).find("HELE"), std::string::npos) << "no E typed";
  EXPECT_EQ(bells(), rung);
  session_.send_text("lo");
  session_.send_keys({"Tab"});
  ASSERT_TRUE(session_.wait_for("C:\\JOBS\\HELLO")) << describe_rows(session_.capture());

  // After the change: Alt-Y rings; no question, no answer, nothing written.
  session_.send_bytes("\x1by");
  EXPECT_TRUE(rings_reach(++rung));
  session_.send_bytes("\x1b\x1b[B");  // rxvt's Alt-Down
  EXPECT_TRUE(rings_reach(++rung));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::vector<std::string> rows = session_.capture();
  EXPECT_EQ(describe_rows(rows).find("CHANGES HAVE BEEN MADE"), std::string::npos) << describe_rows(rows);
  EXPECT_NE(describe_rows(rows).find("C:\\JOBS\\HELLO"), std::string::npos) << "the change is kept";
  EXPECT_EQ(read_text(schedule()), schedule_bytes_) << "the file's bytes are unchanged";
  EXPECT_TRUE(still_running());

  // ESC alone still asks.
  session_.send_bytes("\x1b");
  EXPECT_TRUE(session_.wait_for("CHANGES HAVE BEEN MADE")) << describe_rows(session_.capture());
}

// ESC, a pause as a slow link makes, then the rest of PgDn: with the default
// wait it is PgDn (the help's next page); with ESCDELAY=10 it is ESC (the help
// closes) and three keys the menu refuses.
TEST_F(VelmakAltKeys, ASequenceSplitBySixtyMillisecondsIsOneKeyUnlessEscdelayIsShorter) {
  for (const bool short_delay : {false, true}) {
    SCOPED_TRACE(short_delay ? "ESCDELAY=10" : "default");
    TmuxSession session;
    start(session, short_delay ? TmuxSession::Environment{{"ESCDELAY", "10"}} : TmuxSession::Environment{});
    session.send_keys({"F1"});
    ASSERT_TRUE(session.wait_for("WELCOME TO VELMAK")) << describe_rows(session.capture());
    const long rung = bells(session);
    session.send_bytes("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    session.send_bytes("[6~");
    if (short_delay) {
      EXPECT_TRUE(rings_reach(session, rung + 3)) << bells(session) - rung;
      EXPECT_TRUE(eventually([&] {
        return describe_rows(session.capture()).find("WELCOME TO VELMAK") == std::string::npos;
      })) << "ESC closed the help";
      EXPECT_TRUE(session.wait_for("EDIT .SKD FILE"));
    } else {
      EXPECT_TRUE(session.wait_for("THE RESIDENT PROGRAM KIVO")) << describe_rows(session.capture());
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_EQ(bells(session), rung) << "no key refused";
    }
  }
}

}  // namespace
