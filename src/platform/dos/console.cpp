#include "platform/dos/console.h"

#include <deque>

#include "platform/dos/plain_output.h"
#include "platform/dos/video.h"
#include "platform/host/host.h"

namespace {

// Key codes decoded but not yet read: an extended key leaves its scan code here.
std::deque<uint8_t> pending_codes;
BreakHandler break_vector = nullptr;
BreakHandler saved_break_vector = nullptr;

// Shows the screen, then waits at most timeout_ms for one key.
bool poll_once(int timeout_ms) {
  VideoScreen& screen = video_screen();
  if (screen.full_screen) {
    host().present(screen);
    screen.row_changed.fill(false);
  }
  DosKey key;
  if (!host().poll_key(timeout_ms, key)) {
    return false;
  }
  if (key.is_break) {
    raise_break();
  }
  pending_codes.push_back(key.first);
  if (key.first == 0) {
    pending_codes.push_back(key.second);
  }
  return true;
}

// Teletype line feed at the cursor; the screen scrolls past the bottom row.
void teletype_line_feed() {
  VideoScreen& screen = video_screen();
  screen.cursor_column = 0;
  if (screen.cursor_row < screen_rows - 1) {
    ++screen.cursor_row;
    return;
  }
  for (int row = 1; row < screen_rows; ++row) {
    screen.cells[row - 1] = screen.cells[row];
  }
  screen.cells[screen_rows - 1].fill(Cell{});
  screen.row_changed.fill(true);
}

}  // namespace

int16_t console_key_waiting() { return console_wait_key(0); }

int16_t console_wait_key(int timeout_ms) {
  if (!pending_codes.empty()) {
    return 1;
  }
  return poll_once(timeout_ms) ? 1 : 0;
}

int16_t console_read_key() {
  while (pending_codes.empty()) {
    poll_once(wait_without_limit);
  }
  const uint8_t code = pending_codes.front();
  pending_codes.pop_front();
  return code;
}

void console_write_char(uint8_t character) {
  if (character == 7) {
    host().bell();
    return;
  }
  if (!video_screen().full_screen) {
    if (character == 10) {
      plain_output_newline();
    } else {
      host().write_plain(reinterpret_cast<const char*>(&character), 1);
    }
    return;
  }
  if (character == 10) {
    teletype_line_feed();
  }
}

void set_break_handler(int16_t flag, BreakHandler handler) {
  if (flag != 0) {
    saved_break_vector = break_vector;
    break_vector = handler;
  } else {
    break_vector = saved_break_vector;
  }
}

void raise_break() {
  if (break_vector != nullptr) {
    break_vector();
  }
  // DOS's own handler ends the program.
  plain_output_end_line();
  host().end_program(0);
}

void console_reset() {
  pending_codes.clear();
  break_vector = nullptr;
  saved_break_vector = nullptr;
}
