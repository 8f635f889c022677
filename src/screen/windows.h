// The eleven fixed windows and the blocks they are drawn with.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "screen/messages.h"
#include "screen/screen_state.h"

namespace window {
constexpr WindowType main_menu = 1;
constexpr WindowType editor = 2;
constexpr WindowType log_viewer = 3;
constexpr WindowType waiting_view = 4;
constexpr WindowType start_up = 5;
constexpr WindowType change_path = 6;
constexpr WindowType none = 7;
constexpr WindowType help = 8;
constexpr WindowType credit_box = 9;
constexpr WindowType chooser = 10;
constexpr WindowType installation = 11;
}  // namespace window

void draw_window(WindowType type);
// Mode 1 blanks the inside, any other mode the whole window.
void erase_window(WindowType type, int mode);
// line1, line2: text or message id (nullptr / 0 for none); title: text or nullptr.
void draw_frame(int left, int top, int right, int bottom, MessageId line1, MessageId line2, const char* title);
void clear_rect(int left, int top, int right, int bottom, int with_title);
void draw_help_box(MessageId id, ScreenPos pos, int width);
void draw_help_box(const char* text, ScreenPos pos, int width);
void clear_field_help();
void show_edit_state(int state);
