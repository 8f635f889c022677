// A small full-screen program on the real terminal host, for the smoke tests:
// a double frame, coloured text, the last key's codes; ESC ends it, H hides
// the cursor. With --line it stays in line mode and prints the keys instead;
// with --keys FILE it also writes each key's codes to FILE, a line each; with
// --busy it draws and then never waits for a key again; with --abort it draws
// and aborts.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/video.h"
#include "platform/host/host.h"
#include "platform/linux/linux_host.h"

namespace {

constexpr int break_status = 3;

void put_text(int row, int column, const std::string& text, uint8_t attribute) {
  for (const char character : text) {
    video_call(0x0200, 0, 0, static_cast<uint16_t>((row << 8) | column++));
    video_call(static_cast<uint16_t>(0x0900 | static_cast<uint8_t>(character)), attribute, 1, 0);
  }
}

void put_frame(int top, int left, int bottom, int right, uint8_t attribute) {
  const std::string inner(static_cast<size_t>(right - left - 1), '\xCD');
  put_text(top, left, "\xC9" + inner + "\xBB", attribute);
  for (int row = top + 1; row < bottom; ++row) {
    put_text(row, left, "\xBA", attribute);
    put_text(row, right, "\xBA", attribute);
  }
  put_text(bottom, left, "\xC8" + inner + "\xBC", attribute);
}

void place_cursor(int row, int column) { video_call(0x0200, 0, 0, static_cast<uint16_t>((row << 8) | column)); }

void write_line(const std::string& text) {
  const std::string line = text + "\n";
  host().write_plain(line.data(), line.size());
}

void draw_screen() {
  video_call(0x0003, 0, 0, 0);  // set mode: the full screen starts here
  put_frame(2, 10, 8, 50, 3);
  put_text(4, 14, "YELLOW TEXT", 14);
  put_text(5, 14, "REVERSE", 112);
  put_text(6, 14, "\x18\x19\x1A\x1B \x11\xD9 ENTER", 14);
  put_text(24, 0, "ESC ENDS, H HIDES THE CURSOR", 7);
  place_cursor(12, 20);
}

// Shows each key's codes until ESC.
void run(bool line_mode, std::ofstream& log) {
  while (true) {
    const int first = console_read_key();
    const int second = first == 0 ? console_read_key() : 0;
    if (first == 27) {
      return;
    }
    const std::string shown = "KEY " + std::to_string(first) + " " + std::to_string(second);
    if (log.is_open()) {
      log << first << ' ' << second << std::endl;
    }
    if (line_mode) {
      write_line(shown);
      continue;
    }
    if (first == 'h' || first == 'H') {
      video_call(0x0100, 0, hidden_cursor_shape, 0);
    }
    put_text(10, 14, shown + "   ", 2);
    place_cursor(12, 20);
  }
}

}  // namespace

int main(int argc, char** argv) {
  set_host(&linux_host());
  set_break_handler(1, [] { host().end_program(break_status); });
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool line_mode = mode == "--line";
  if (line_mode) {
    write_line("LINE MODE, ESC ENDS \x18\x1B");  // arrows up and left
  } else {
    draw_screen();
  }
  if (mode == "--abort") {
    host().present(video_screen());
    std::abort();
  }
  if (mode == "--busy") {
    host().present(video_screen());
    while (true) {
      pause();
    }
  }
  std::ofstream log;
  if (mode == "--keys" && argc > 2) {
    log.open(argv[2]);
  }
  run(line_mode, log);
  host().end_program(0);
}
