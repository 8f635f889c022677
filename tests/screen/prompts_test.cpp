#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/types.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/windows.h"
#include "screen_fixture.h"

namespace {

using PromptsTest = ScreenTest;

std::string blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

// One scripted key: an ordinary character, or (extended) 0 and a scan code.
struct Key {
  uint8_t code;
  bool extended = false;
};

void push_keys(FakeHost& fake, const std::vector<Key>& keys) {
  for (const Key& k : keys) {
    if (k.extended) {
      fake.push_extended(k.code);
    } else {
      fake.push_key(k.code);
    }
  }
}

TEST_F(PromptsTest, ErrorWaitsForEnterOnly) {
  // F1, Alt+] (scan code 27) and a letter do not end the wait, silently.
  fake.push_extended(key::f1);
  fake.push_extended(27);
  fake.push_extended(13);
  fake.push_key('y');
  EXPECT_THROW(show_error(43), KeysExhausted);
  EXPECT_EQ(screen_text(18, 7, 13), "ILLEGAL TIME ");
  EXPECT_TRUE(screen_attributes_are(18, 7, 13, attr::red));
  EXPECT_EQ(screen_text(19, 22, 24), "HIT <ENTER> TO CONTINUE ");
  EXPECT_TRUE(screen_attributes_are(19, 22, 24, attr::red));
  EXPECT_EQ(fake.bell_count, 0);
}

TEST_F(PromptsTest, ErrorIsBlankedAfterEnter) {
  screen.cursor_wanted = 0;
  fake.push_key('x');
  fake.push_key(key::enter);
  show_error(38);
  EXPECT_EQ(fake.keys_left(), 0u);
  EXPECT_EQ(screen_text(18, 7, 59), blanks(59));
  EXPECT_TRUE(screen_attributes_are(18, 7, 59, attr::cyan));
  EXPECT_EQ(screen_attribute(18, 66), 7);
  EXPECT_TRUE(screen_attributes_are(19, 22, 24, attr::cyan));
  EXPECT_EQ(screen_attribute(19, 46), 7);
  EXPECT_EQ(screen.cursor_wanted, 1);
  EXPECT_FALSE(video_screen().cursor_visible());
}

struct ReportCase {
  const char* label;
  int16_t start;
  int16_t continuation;
  ScreenPos report;
};

TEST_F(PromptsTest, WithoutAFullScreenTheErrorGoesToTheReportLine) {
  const ReportCase cases[] = {{"continuation", 0, 1, screen_pos(0, 0)}, {"start option", 1, 0, screen_pos(6, 1)}};
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.label);
    video_reset();
    program.start_option = c.start;
    program.continuation_mode = c.continuation;
    program.report_pos = c.report;
    show_error(msg::schedule_not_started);  // no keys scripted: a wait would throw
    const int row = pos_row(c.report);
    const int column = pos_column(c.report);
    EXPECT_EQ(screen_text(row, column, 20), "****VELMAK ERROR****");
    EXPECT_TRUE(screen_attributes_are(row, column, 20, attr::red));
    EXPECT_EQ(screen_text(row + 1, column, 47), " Schedule not started, check top time and date ");
    EXPECT_TRUE(screen_attributes_are(row + 1, column, 47, attr::red));
    EXPECT_EQ(screen_text(18, 7, 20), blanks(20));
    EXPECT_TRUE(video_screen().cursor_visible());
    EXPECT_EQ(screen.cursor_wanted, 1);
  }
}

TEST_F(PromptsTest, NoticeBlinksUntilEnterThenIsBlanked) {
  fake.push_extended(key::f1);
  fake.push_key('n');
  EXPECT_THROW(show_notice(70), KeysExhausted);
  EXPECT_EQ(screen_text(13, 18, 38), "BAD PATHNAME, HIT <ENTER> TO CONTINUE ");
  EXPECT_TRUE(screen_attributes_are(13, 18, 38, attr::blinking_red));

  screen.cursor_wanted = 1;
  fake.push_key(key::enter);
  show_notice(70);
  EXPECT_EQ(screen_text(13, 18, 38), blanks(38));
  EXPECT_TRUE(screen_attributes_are(13, 18, 38, attr::cyan));
  EXPECT_EQ(screen_attribute(13, 56), 7);
  EXPECT_FALSE(video_screen().cursor_visible());
  EXPECT_EQ(screen.cursor_wanted, 1);
  EXPECT_EQ(fake.bell_count, 0);
}

struct YesNoCase {
  const char* label;
  WindowType window;
  std::vector<Key> keys;
  int answer;
  int bells;
};

TEST_F(PromptsTest, AskYesNo) {
  const YesNoCase cases[] = {
      {"Y", window::main_menu, {{'Y'}}, 'Y', 0},
      {"lower-case n", window::editor, {{'n'}}, 'N', 0},
      {"refused keys first", window::editor, {{'x'}, {key::enter}, {'y'}}, 'Y', 2},
      {"F1 on the start-up window", window::start_up, {{key::f1, true}}, key::f1, 0},
      {"F5 on the start-up window", window::start_up, {{key::f5, true}}, key::f5, 0},
      {"F2 on the start-up window", window::start_up, {{key::f2, true}, {'n'}}, 'N', 1},
      {"F1 elsewhere", window::waiting_view, {{key::f1, true}, {'y'}}, 'Y', 1},
      {"F5 elsewhere", window::editor, {{key::f5, true}, {'N'}}, 'N', 1},
  };
  for (const YesNoCase& c : cases) {
    SCOPED_TRACE(c.label);
    fake.bell_count = 0;
    screen.current_window = c.window;
    push_keys(fake, c.keys);
    EXPECT_EQ(ask_yes_no(screen_pos(18, 29)), c.answer);
    EXPECT_EQ(fake.bell_count, c.bells);
    EXPECT_EQ(fake.keys_left(), 0u);
    EXPECT_EQ(screen.cursor_wanted, 0);
  }
}

TEST_F(PromptsTest, AnswerMovesTheCursorBelowTheScreen) {
  fake.push_key('y');
  ask_yes_no(screen_pos(18, 29));
  EXPECT_EQ(video_screen().cursor_row, 26);
  EXPECT_EQ(video_screen().cursor_column, 0);
}

TEST_F(PromptsTest, CursorStandsAtTheAnswerWhileWaiting) {
  screen.last_clock_minute = static_cast<uint8_t>(fake.clock().minute);
  EXPECT_THROW(ask_yes_no(screen_pos(18, 29)), KeysExhausted);
  EXPECT_TRUE(video_screen().cursor_visible());
  EXPECT_EQ(video_screen().cursor_row, 18);
  EXPECT_EQ(video_screen().cursor_column, 29);
}

TEST_F(PromptsTest, AnswerLettersComeFromTheTable) {
  std::strcpy(message_text(msg::yes_no_letters), "JN");
  fake.push_key('y');
  fake.push_key('j');
  EXPECT_EQ(ask_yes_no(screen_pos(18, 29)), 'Y');
  EXPECT_EQ(fake.bell_count, 1);

  std::strcpy(message_text(msg::yes_no_letters), "OK");
  fake.push_key('n');
  fake.push_key('k');
  EXPECT_EQ(ask_yes_no(screen_pos(18, 29)), 'N');
  EXPECT_EQ(fake.bell_count, 2);
}

struct CommandTypeCase {
  int type;
  const char* shown;
};

TEST_F(PromptsTest, CommandType) {
  const CommandTypeCase cases[] = {{1, ".COM"}, {2, ".EXE"}, {3, ".BAT"}, {0, "    "}, {4, "    "}, {-1, "    "}};
  for (const CommandTypeCase& c : cases) {
    put_message("####", attr::red, screen_pos(4, 5));
    show_command_type(c.type);
    EXPECT_EQ(screen_text(4, 5, 5), std::string(c.shown) + " ") << "type " << c.type;
    EXPECT_TRUE(screen_attributes_are(4, 5, 4, attr::reverse)) << "type " << c.type;
  }
}

TEST_F(PromptsTest, EscapeMessageWaitsSilentlyForEscape) {
  fake.push_key(key::enter);
  fake.push_extended(key::f1);
  fake.push_extended(27);  // Alt+]: its scan code is ESC's code
  EXPECT_THROW(wait_escape_message(90), KeysExhausted);
  EXPECT_EQ(screen_text(5, 36, 26), " ERROR opening VELMAK.HLP ");
  EXPECT_TRUE(screen_attributes_are(5, 36, 26, attr::red));
  EXPECT_EQ(screen_text(7, 36, 22), " HIT <ESC> TO CONTINUE");

  fake.push_key(key::escape);
  wait_escape_message(90);
  EXPECT_EQ(fake.keys_left(), 0u);
  EXPECT_EQ(fake.bell_count, 0);
}

}  // namespace
