#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/types.h"
#include "platform/dos/console.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/screen_output.h"
#include "screen_fixture.h"

namespace {

using KeyboardTest = ScreenTest;

struct ClockCase {
  const char* label;
  HostDateTime moment;
  uint8_t clock_24h;
  int16_t date_order;
  char date_separator;
  char time_separator;
  const char* line;
  int16_t hhmm;
  int16_t hour;
  char suffix;
};

TEST_F(KeyboardTest, ClockLineAndCurrentTime) {
  const ClockCase cases[] = {
      {"after midnight", {1988, 6, 15, 0, 30, 0, 0}, 0, 0, '-', ':', "06-15-88  0:30A", 30, 0, 'A'},
      {"noon", {1988, 6, 15, 12, 5, 0, 0}, 0, 0, '-', ':', "06-15-88 12:05P", 1205, 12, 'P'},
      {"afternoon", {1988, 6, 15, 13, 5, 0, 0}, 0, 0, '-', ':', "06-15-88  1:05P", 1305, 1, 'P'},
      {"before noon", {1988, 6, 15, 11, 59, 0, 0}, 0, 0, '-', ':', "06-15-88 11:59A", 1159, 11, 'A'},
      {"24-hour", {1988, 6, 15, 13, 5, 0, 0}, 1, 0, '-', ':', "06-15-88 13:05 ", 1305, 13, ' '},
      {"day first", {1988, 6, 15, 9, 5, 0, 0}, 0, 1, '.', ':', "15.06.88  9:05A", 905, 9, 'A'},
      {"day first, Japan code", {1988, 6, 15, 9, 5, 0, 0}, 0, 2, '/', '.', "15/06/88  9.05A", 905, 9, 'A'},
      {"this century", {2026, 1, 2, 23, 0, 0, 0}, 0, 0, '-', ':', "01-02-26 11:00P", 2300, 11, 'P'},
      {"year 2000", {2000, 12, 31, 0, 0, 0, 0}, 1, 0, '-', ':', "12-31-00  0:00 ", 0, 0, ' '},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.label);
    video_reset();
    console_reset();
    screen.last_clock_minute = 255;
    country_settings.clock_24h = c.clock_24h;
    country_settings.date_order = c.date_order;
    country_settings.date_separator = c.date_separator;
    country_settings.time_separator = c.time_separator;
    fake.set_clock(c.moment);
    fake.push_clock_advance(1);
    fake.push_key('x');
    EXPECT_EQ(get_key(0), 'x');
    EXPECT_EQ(screen_text(0, 60, 15), c.line);
    EXPECT_TRUE(screen_attributes_are(0, 60, 15, attr::grey));
    EXPECT_EQ(current_time.hhmm, c.hhmm);
    EXPECT_EQ(current_time.hour, c.hour);
    EXPECT_EQ(current_time.suffix, c.suffix);
    EXPECT_EQ(current_time.year, c.moment.year - 1900);
    EXPECT_EQ(current_time.month, c.moment.month);
    EXPECT_EQ(current_time.day, c.moment.day);
    EXPECT_EQ(current_time.minute, c.moment.minute);
  }
}

TEST_F(KeyboardTest, ClockIsRedrawnOnlyWhenTheMinuteChanges) {
  fake.set_clock({1988, 6, 15, 9, 5, 30, 0});
  fake.push_clock_advance(1);
  fake.push_key('a');
  ASSERT_EQ(get_key(0), 'a');
  EXPECT_EQ(screen_text(0, 60, 15), "06-15-88  9:05A");

  put_message("scribble", attr::red, screen_pos(0, 60));
  fake.push_clock_advance(10);
  fake.push_key('b');
  ASSERT_EQ(get_key(0), 'b');
  EXPECT_EQ(screen_text(0, 60, 8), "scribble");
  EXPECT_EQ(current_time.second, 41);

  fake.push_clock_advance(20);
  fake.push_key('c');
  ASSERT_EQ(get_key(0), 'c');
  EXPECT_EQ(screen_text(0, 60, 15), "06-15-88  9:06A");
  EXPECT_EQ(current_time.hhmm, 906);
  EXPECT_EQ(current_time.second, 1);
}

TEST_F(KeyboardTest, AWaitingKeyIsAnsweredBeforeTheClockIsRead) {
  fake.set_clock({1988, 6, 15, 9, 5, 0, 0});
  fake.push_key('k');
  EXPECT_EQ(get_key(0), 'k');
  EXPECT_EQ(screen_text(0, 60, 15), std::string(15, ' '));
  EXPECT_EQ(current_time.hhmm, 0);
}

TEST_F(KeyboardTest, RefreshOnlyLeavesTheKeyAndDrawsNothing) {
  fake.set_clock({2026, 3, 4, 17, 45, 12, 0});
  screen.last_clock_minute = 45;  // the same minute: -1 refreshes all the same
  fake.push_key('q');
  EXPECT_EQ(get_key(get_key_refresh_only), 0);
  EXPECT_EQ(current_time.hhmm, 1745);
  EXPECT_EQ(current_time.year, 126);
  EXPECT_EQ(current_time.second, 12);
  EXPECT_EQ(screen.last_clock_minute, 45);
  EXPECT_EQ(screen_text(0, 60, 15), std::string(15, ' '));
  EXPECT_EQ(fake.keys_left(), 1u);
  EXPECT_EQ(get_key(0), 'q');
}

TEST_F(KeyboardTest, ExtendedKeyGivesZeroThenItsScanCode) {
  fake.push_extended(key::f1);
  EXPECT_EQ(get_key(0), 0);
  EXPECT_EQ(console_read_key(), key::f1);
}

struct CursorCase {
  int16_t wanted;
  int pos;
  bool visible;
};

TEST_F(KeyboardTest, CursorWhileWaiting) {
  const CursorCase cases[] = {{1, screen_pos(18, 30), true}, {1, 0, false}, {0, screen_pos(18, 30), false}};
  for (const CursorCase& c : cases) {
    video_reset();
    screen.last_clock_minute = static_cast<uint8_t>(fake.clock().minute);  // no clock line to move the cursor
    screen.cursor_wanted = c.wanted;
    fake.push_clock_advance(1);
    fake.push_key(key::enter);
    EXPECT_EQ(get_key(c.pos), key::enter);
    EXPECT_EQ(video_screen().cursor_visible(), c.visible) << "wanted " << c.wanted << " pos " << c.pos;
    if (c.visible) {
      EXPECT_EQ(video_screen().cursor_row, 18);
      EXPECT_EQ(video_screen().cursor_column, 30);
    }
  }
}

}  // namespace

namespace {

TEST_F(KeyboardTest, MidnightBetweenTheReadsNeverPairsATimeWithTheWrongDay) {
  const HostDateTime last_second{2026, 12, 31, 23, 59, 59, 99};
  const HostDateTime new_year{2027, 1, 1, 0, 0, 0, 0};
  struct Case {
    const char* label;
    std::vector<HostDateTime> readings;  // the clock at each read, then it stays
    int16_t day;
    int16_t hhmm;
  };
  const Case cases[] = {
      {"midnight passes after the first read", {last_second, new_year}, 1, 0},
      {"midnight passes after the time was read", {last_second, last_second, new_year}, 31, 2359},
      {"no midnight", {last_second}, 31, 2359},
  };
  for (const Case& c : cases) {
    for (const HostDateTime& reading : c.readings) {
      fake.push_clock_reads({reading});
    }
    get_key(get_key_refresh_only);
    EXPECT_EQ(current_time.day, c.day) << c.label;
    EXPECT_EQ(current_time.hhmm, c.hhmm) << c.label;
  }
}

}  // namespace

namespace {

// Notes each wait for a key: how long it may last and what the clock line
// showed when it began.
class WaitRecorder : public FakeHost {
 public:
  struct Wait {
    int timeout_ms;
    std::string clock_line;
  };
  std::vector<Wait> waits;

  bool poll_key(int timeout_ms, DosKey& key) override {
    waits.push_back({timeout_ms, screen_text(0, 60, 15)});
    return FakeHost::poll_key(timeout_ms, key);
  }
};

TEST_F(KeyboardTest, AnIdleWaitSleepsUntilTheClockLinesMinuteTurnsWithTheClockAlreadyDrawn) {
  const struct {
    const char* label;
    int second;
    int hundredths;
    int sleep_ms;  // the rest of the minute and a little more, at most half a minute
  } cases[] = {
      {"mid-minute", 30, 25, 29'752},
      {"the minute just turned", 0, 0, 30'000},
      {"the last hundredth", 59, 99, 12},
      {"late in the minute", 45, 50, 14'502},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WaitRecorder host;
    set_host(&host);
    video_reset();
    console_reset();
    screen.last_clock_minute = 255;  // as the main menu's first wait begins
    host.set_clock({2026, 12, 25, 9, 5, c.second, c.hundredths});
    EXPECT_THROW(get_key(0), KeysExhausted);
    ASSERT_GE(host.waits.size(), 3u);
    EXPECT_EQ(host.waits[0].timeout_ms, 0) << "a first look for a key that has come";
    for (size_t index = 1; index < host.waits.size(); ++index) {
      EXPECT_EQ(host.waits[index].timeout_ms, c.sleep_ms);
      EXPECT_EQ(host.waits[index].clock_line, "12-25-26  9:05A");
    }
  }
}

TEST_F(KeyboardTest, EachSleepIsMeasuredFromTheClockAsReadAndTheTurnedMinuteIsDrawnBeforeTheNext) {
  WaitRecorder host;
  set_host(&host);
  host.set_clock({2026, 12, 25, 9, 5, 40, 0});
  screen.last_clock_minute = 255;
  host.push_clock_advance(5);   // during the first look
  host.push_clock_advance(16);  // during the sleep: the minute turns
  host.push_key('k');
  EXPECT_EQ(get_key(0), 'k');
  ASSERT_EQ(host.waits.size(), 3u);
  EXPECT_EQ(host.waits[1].timeout_ms, 15'002);
  EXPECT_EQ(host.waits[1].clock_line, "12-25-26  9:05A");
  EXPECT_EQ(host.waits[2].timeout_ms, 30'000);
  EXPECT_EQ(host.waits[2].clock_line, "12-25-26  9:06A");
}

}  // namespace
