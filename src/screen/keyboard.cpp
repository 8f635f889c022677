#include "screen/keyboard.h"

#include <algorithm>
#include <cstdio>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "screen/attributes.h"
#include "screen/screen_output.h"

namespace {

constexpr ScreenPos clock_pos = screen_pos(0, 60);
constexpr int clock_line_length = 15;
// No minute has this value, so the next pass refreshes.
constexpr uint8_t force_refresh_minute = 99;

// The wait ends this long after the minute turns, so the clock it reads has turned.
constexpr int minute_margin_ms = 2;
// A clock that jumps (a machine that slept, a date set) is seen within this time.
constexpr int longest_wait_ms = 30'000;

int wait_until_next_minute_ms(const DosTime& time) {
  const int second = time.second_hundredths >> 8;
  const int hundredths = time.second_hundredths & 0xFF;
  const int left_ms = (60 - second) * 1000 - hundredths * 10 + minute_margin_ms;
  return std::clamp(left_ms, minute_margin_ms, longest_wait_ms);
}

// The cursor stands at pos while the program waits for the user to type, and
// is hidden otherwise.
void place_cursor(int pos) {
  if (screen.cursor_wanted != 0 && pos != 0) {
    move_cursor(static_cast<ScreenPos>(pos));
    show_cursor();
  } else {
    hide_cursor();
  }
}

void store_moment(const DosDate& date, const DosTime& time) {
  const int hour = time.hour_minute >> 8;
  const int minute = time.hour_minute & 0xFF;
  int shown_hour = hour;
  char suffix = ' ';
  if (country_settings.clock_24h == 0) {
    // The hour after midnight shows as 0A, not 12A.
    suffix = hour < 12 ? 'A' : 'P';
    if (hour > 12) {
      shown_hour = hour - 12;
    }
  }
  current_time.year = static_cast<int16_t>(date.year - 1900);
  current_time.month = static_cast<int16_t>(date.month_day >> 8);
  current_time.day = static_cast<int16_t>(date.month_day & 0xFF);
  current_time.hour = static_cast<int16_t>(shown_hour);
  current_time.minute = static_cast<int16_t>(minute);
  current_time.suffix = suffix;
  current_time.hhmm = static_cast<int16_t>(hour * 100 + minute);
}

void draw_clock_line() {
  int first = current_time.month;
  int second = current_time.day;
  if (country_settings.date_order != 0) {
    first = current_time.day;
    second = current_time.month;
  }
  // Two places for the year: from 2000 on its last two digits.
  const int year = (current_time.year % 100 + 100) % 100;
  char line[48] = {};  // room for any int, though every field fits its places
  std::snprintf(line, sizeof line, "%02d%c%02d%c%02d %2d%c%02d%c", first, country_settings.date_separator, second,
                country_settings.date_separator, year, current_time.hour, country_settings.time_separator,
                current_time.minute, current_time.suffix);
  line[clock_line_length] = '\0';
  put_message(line, attr::grey, clock_pos);
}

}  // namespace

int get_key(int pos) {
  const bool waits = pos != get_key_refresh_only;
  if (!waits) {
    screen.last_clock_minute = force_refresh_minute;
  }
  int wait_ms = 0;  // the first pass only looks for a key
  for (;;) {
    if (waits) {
      place_cursor(pos);
      if (console_wait_key(wait_ms) != 0) {
        return console_read_key();
      }
    }
    const DosDate date_before = get_date();
    const DosTime time = get_time();
    const DosDate date_after = get_date();
    // Midnight may pass between the reads: 23:59 belongs to the day before.
    const DosDate& date =
        (date_before.month_day != date_after.month_day && (time.hour_minute >> 8) == 23) ? date_before : date_after;
    current_time.second = static_cast<int16_t>(time.second_hundredths >> 8);
    const uint8_t minute = static_cast<uint8_t>(time.hour_minute & 0xFF);
    if (minute != screen.last_clock_minute) {
      screen.last_clock_minute = minute;
      store_moment(date, time);
      if (!waits) {
        return 0;
      }
      draw_clock_line();
    }
    wait_ms = wait_until_next_minute_ms(time);
  }
}
