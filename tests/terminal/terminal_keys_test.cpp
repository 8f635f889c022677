// The real terminal host's key path under tmux: every sequence of the common
// terminals, whatever TERM names, arrives as its one DOS key and nothing else.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal/key_table.h"
#include "support/terminal_key_cases.h"
#include "support/terminal_keypad_cases.h"
#include "support/terminfo_entry.h"
#include "terminal/tmux_session.h"

namespace {

// Sent after each case, so each case's keys can be told apart.
constexpr char separator = '.';
constexpr char last_mark = '!';

std::vector<std::string> read_lines(const std::filesystem::path& path) {
  std::ifstream file{path};
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::string code_line(int first, int second) { return std::to_string(first) + " " + std::to_string(second); }

// Runs the demo under TERM=term with its keys written to a file; false when it does not come up.
bool start_logging_demo(TmuxSession& session, const std::string& term) {
  const std::string log = (session.directory() / "keys").string();
  session.start("exec env TERM=" + term + " " + TERMINAL_DEMO + " --keys " + log, {{"LC_ALL", "C.UTF-8"}});
  return session.wait_for("YELLOW TEXT");
}

// The key lines the demo wrote once the last mark came; empty after a time.
std::vector<std::string> logged_keys(TmuxSession& session) {
  const std::string mark = code_line(last_mark, 0);
  for (int tries = 0; tries < 250; ++tries) {
    std::vector<std::string> lines = read_lines(session.directory() / "keys");
    if (!lines.empty() && lines.back() == mark) {
      lines.pop_back();
      return lines;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

const char* const terminal_types[] = {"xterm-256color", "xterm", "vt100",  "vt220",
                                      "linux",          "rxvt",  "screen", "tmux-256color"};

TEST(TerminalKeys, EveryCommonSequenceArrivesAsItsOneKeyWhateverTermSays) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  // Every sequence the program knows has its expected key written down.
  for (const KeySequence& sequence : common_key_sequences()) {
    const std::string bytes = "\x1b" + std::string{sequence.text};
    bool listed = false;
    for (const TerminalKeyCase& c : terminal_key_cases) {
      listed = listed || c.bytes == bytes;
    }
    for (const TerminalKeypadCase& c : terminal_keypad_cases) {
      listed = listed || c.bytes == bytes;
    }
    EXPECT_TRUE(listed) << "no expected key for ESC " << sequence.text;
  }
  for (const char* term : terminal_types) {
    SCOPED_TRACE(term);
    TmuxSession session;
    ASSERT_TRUE(start_logging_demo(session, term)) << testing::PrintToString(session.capture());
    std::vector<std::string> expected;
    for (const TerminalKeyCase& c : terminal_key_cases) {
      session.send_bytes(std::string{c.bytes} + separator);
      expected.push_back(code_line(c.first, c.second));
      expected.push_back(code_line(separator, 0));
    }
    session.send_bytes(std::string(1, last_mark));
    const std::vector<std::string> keys = logged_keys(session);
    ASSERT_EQ(keys.size(), expected.size()) << testing::PrintToString(keys);
    for (size_t index = 0; index < expected.size(); index += 2) {
      EXPECT_EQ(keys[index], expected[index]) << terminal_key_cases[index / 2].terminal;
      EXPECT_EQ(keys[index + 1], expected[index + 1]) << "after " << terminal_key_cases[index / 2].terminal;
    }
    session.send_keys({"Escape"});
    EXPECT_EQ(session.wait_for_exit(), std::optional<int>(0));
  }
}

// tmux sends its own sequences for these keys, whatever the program's TERM:
// ESC [1~ and ESC [4~ for Home and End, ESC [6~ for PgDn, ESC [15~ for F5.
TEST(TerminalKeys, HomeEndPgDnAndF1ToF6ArriveUnderTermsThatLackThem) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  const struct {
    const char* key;
    int scan_code;
  } keys[] = {{"Home", 71}, {"End", 79}, {"NPage", 81}, {"F1", 59}, {"F2", 60},
              {"F3", 61},   {"F4", 62},  {"F5", 63},    {"F6", 64}};
  for (const char* term : {"vt100", "xterm-256color"}) {
    SCOPED_TRACE(term);
    TmuxSession session;
    ASSERT_TRUE(start_logging_demo(session, term)) << testing::PrintToString(session.capture());
    std::vector<std::string> expected;
    for (const auto& key : keys) {
      session.send_keys({key.key});
      expected.push_back(code_line(0, key.scan_code));
    }
    session.send_bytes(std::string(1, last_mark));
    EXPECT_EQ(logged_keys(session), expected);
    session.send_keys({"Escape"});
    EXPECT_EQ(session.wait_for_exit(), std::optional<int>(0));
  }
}

// The keypad's mode as velmak sets it decides what the terminal's keys mean:
// transmit under a type whose entry has smkx, local under one without (the
// Linux console's). tmux shows the mode its pane was set to.
TEST(TerminalKeys, EachTerminalsKeysInTheKeypadModeItWasSetToArriveAsTheirKeys) {
  if (!TmuxSession::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  for (const char* own_term :
       {"xterm-256color", "rxvt-unicode-256color", "st-256color", "vte-256color", "xterm-kitty", "alacritty"}) {
    for (const KeypadMode mode : {KeypadMode::local, KeypadMode::transmit}) {
      const std::string term = mode == KeypadMode::transmit ? own_term : "linux";
      SCOPED_TRACE(std::string{own_term} + " under TERM=" + term);
      if (!terminfo_keys_of(term.c_str())) {
        continue;  // the database lacks the terminal's entry
      }
      TmuxSession session;
      ASSERT_TRUE(start_logging_demo(session, term)) << testing::PrintToString(session.capture());
      // kitty's smkx is the cursor mode alone, urxvt's the keypad's alone.
      const std::string modes = "#{keypad_cursor_flag}#{keypad_flag}";
      EXPECT_EQ(session.query(modes) != "00", mode == KeypadMode::transmit) << session.query(modes);
      std::vector<std::string> expected;
      std::vector<const char*> names;
      for (const TerminalKeypadCase& c : terminal_keypad_cases) {
        if (c.mode == mode && std::string{c.term} == own_term) {
          session.send_bytes(std::string{c.bytes} + separator);
          expected.push_back(code_line(c.first, c.second));
          expected.push_back(code_line(separator, 0));
          names.push_back(c.key);
        }
      }
      session.send_bytes(std::string(1, last_mark));
      const std::vector<std::string> keys = logged_keys(session);
      ASSERT_EQ(keys.size(), expected.size()) << testing::PrintToString(keys);
      for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(keys[index], expected[index]) << (index % 2 == 0 ? "" : "after ") << names[index / 2];
      }
      session.send_keys({"Escape"});
      EXPECT_EQ(session.wait_for_exit(), std::optional<int>(0));
      EXPECT_EQ(session.query(modes), "00") << "the end gives the keypad back";
    }
  }
}

}  // namespace
