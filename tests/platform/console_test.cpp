#include <gtest/gtest.h>

#include "platform/dos/console.h"
#include "platform/dos/video.h"
#include "support/fake_host.h"

namespace {

class ConsoleTest : public HostTest {};

int breaks_seen = 0;
[[noreturn]] void counting_handler() {
  ++breaks_seen;
  throw ProgramEnded{42};
}

TEST_F(ConsoleTest, ExtendedKeyArrivesAsZeroThenScanCode) {
  fake.push_extended(59);
  fake.push_key('a');
  EXPECT_EQ(console_key_waiting(), 1);
  EXPECT_EQ(console_read_key(), 0);
  EXPECT_EQ(console_read_key(), 59);
  EXPECT_EQ(console_read_key(), 'a');
}

TEST_F(ConsoleTest, NoKeyMeansNotWaiting) {
  fake.idle_polls_allowed = 5;
  EXPECT_EQ(console_key_waiting(), 0);
}

TEST_F(ConsoleTest, BreakRunsTheInstalledHandlerAndRestoreBringsBackThePrevious) {
  breaks_seen = 0;
  set_break_handler(1, counting_handler);
  fake.push_break();
  EXPECT_THROW(console_key_waiting(), ProgramEnded);
  EXPECT_EQ(breaks_seen, 1);
  set_break_handler(0);
  fake.push_break();
  // Without a handler of the program's, DOS ends the program itself.
  try {
    console_read_key();
    FAIL() << "break did not end the program";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 0);
  }
  EXPECT_EQ(breaks_seen, 1);
}

TEST_F(ConsoleTest, BellAndLineFeed) {
  console_write_char(7);
  EXPECT_EQ(fake.bell_count, 1);
  console_write_char(10);
  EXPECT_EQ(fake.plain_output, "\n");
  video_call(0x0003, 0, 0, 0);
  video_call(0x0200, 0, 0, (24 << 8) | 5);
  video_call(0x0900 | 'x', 7, 1, 0);
  console_write_char(10);  // teletype at the bottom row scrolls
  EXPECT_EQ(screen_text(23, 5, 1), "x");
  EXPECT_EQ(video_screen().cursor_row, 24);
  EXPECT_EQ(video_screen().cursor_column, 0);
}

}  // namespace
