#include "screen/screen_output.h"

#include <cstring>

#include "platform/dos/console.h"
#include "platform/dos/video.h"
#include "screen/keys.h"
#include "screen/screen_state.h"

namespace {

constexpr uint16_t bios_set_cursor_shape = 0x0100;
constexpr uint16_t bios_set_cursor = 0x0200;
constexpr uint16_t bios_write_char = 0x0900;

// INT 10h AH=09h: character and attribute count times from the cursor, which stays put.
void write_cells(uint8_t character, uint8_t attribute, int count) {
  video_call(bios_write_char | character, attribute, static_cast<uint16_t>(count), 0);
}

void set_cursor_shape(uint16_t shape) { video_call(bios_set_cursor_shape, 0, shape, 0); }

}  // namespace

// INT 10h AH=02h, page 0.
void move_cursor(ScreenPos pos) { video_call(bios_set_cursor, 0, 0, pos); }

void put_message(MessageId id, uint8_t attribute, ScreenPos pos) {
  if (id < 1 || id >= message_count) {
    move_cursor(pos);
    return;
  }
  put_message(message_text(id), attribute, pos);
}

void put_message(const char* text, uint8_t attribute, ScreenPos pos) {
  move_cursor(pos);
  if (text == nullptr) {
    return;
  }
  int row = pos_row(pos);
  int column = pos_column(pos);
  for (const char* at = text; *at != '\0'; ++at) {
    if (*at == '\n') {
      ++row;
      column = pos_column(pos);
    } else {
      // Other control characters show as their glyphs: the arrows of the help boxes.
      write_cells(static_cast<uint8_t>(*at), attribute, 1);
      ++column;
    }
    move_cursor(screen_pos(row, column));
  }
}

void put_char(uint8_t character, uint8_t attribute, ScreenPos pos) {
  move_cursor(pos);
  write_cells(character, attribute, 1);
}

void clear_cells(ScreenPos pos, uint8_t attribute, int count) {
  move_cursor(pos);
  if (count > 0) {
    write_cells(' ', attribute, count);
  }
}

void show_cursor() { set_cursor_shape(screen.normal_cursor); }

void hide_cursor() { set_cursor_shape(hidden_cursor_shape); }

void zero_fill(void* buffer, size_t count) { std::memset(buffer, 0, count); }

void beep() { console_write_char(key::bell); }
