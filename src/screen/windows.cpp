#include "screen/windows.h"

#include <array>
#include <cstring>

#include "platform/dos/video.h"
#include "screen/attributes.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"

namespace {

constexpr uint8_t box_top_left = 201;
constexpr uint8_t box_top_right = 187;
constexpr uint8_t box_bottom_left = 200;
constexpr uint8_t box_bottom_right = 188;
constexpr uint8_t box_horizontal = 205;
constexpr uint8_t box_vertical = 186;

constexpr int help_box_row = 21;
constexpr int help_box_rows = 4;
constexpr int field_help_column = 45;
constexpr int field_help_width = 34;
constexpr ScreenPos edit_state_pos = screen_pos(19, 7);

struct Frame {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool empty() const { return right <= left; }
};

enum class Title { none, message, file_name };

struct WindowEntry {
  Frame frame;
  MessageId line1 = 0;
  MessageId line2 = 0;
  Title title = Title::none;
  MessageId title_id = 0;
  MessageId help_id = 0;  // 0: no help box
  ScreenPos help_pos = 0;
  int help_width = 0;
};

// Indexed by WindowType; type 7 and the unused slot 0 have no window.
constexpr std::array<WindowEntry, 12> window_table = {{
    {},
    {{0, 3, 30, 19}, 7, 8, Title::file_name, 0, 13, screen_pos(21, 0), 30},
    {{5, 5, 78, 20}, 9, 10, Title::message, 11, 14, screen_pos(21, 5), 73},
    {{5, 5, 78, 20}, 16, 17, Title::message, 18, 19, screen_pos(21, 5), 73},
    {{5, 5, 78, 20}, 9, 10, Title::message, 20, 21, screen_pos(21, 5), 73},
    {{5, 5, 78, 20}, 9, 10, Title::message, 22, 23, screen_pos(21, 5), 73},
    {{15, 10, 60, 14}, 26, 0, Title::message, 27, 28, screen_pos(21, 14), 45},
    {},
    {{35, 4, 72, 19}, 0, 0, Title::message, 6, 0, 0, 0},
    {{40, 5, 71, 11}, 0, 0, Title::none, 0, 0, 0, 0},
    {{5, 5, 78, 20}, 72, 0, Title::message, 48, 71, screen_pos(21, 5), 73},
    {{5, 5, 78, 20}, 0, 0, Title::message, 59, 77, screen_pos(21, 5), 73},
}};

struct Area {
  int top = 0;
  int bottom = -1;  // empty unless given
  int left = 0;
  int right = -1;
};

struct EraseAreas {
  Area inside;
  Area whole;  // frame and title row; the main menu keeps its title
};

constexpr EraseAreas wide_window_areas{{6, 19, 6, 77}, {4, 20, 5, 78}};

constexpr std::array<EraseAreas, 12> erase_table = {{
    {},
    {{4, 18, 1, 29}, {3, 19, 0, 30}},
    wide_window_areas,
    wide_window_areas,
    wide_window_areas,
    wide_window_areas,
    {{11, 13, 16, 59}, {9, 14, 15, 60}},
    {},
    {{5, 18, 36, 71}, {3, 19, 35, 72}},
    {{6, 10, 41, 70}, {4, 11, 40, 71}},
    wide_window_areas,
    wide_window_areas,
}};

bool known_window(WindowType type) { return type >= 0 && type < static_cast<WindowType>(window_table.size()); }

void blank_area(const Area& area) {
  for (int row = area.top; row <= area.bottom; ++row) {
    clear_cells(screen_pos(row, area.left), attr::cyan, area.right - area.left + 1);
  }
}

void draw_edge(int left, int right, int row, uint8_t first, uint8_t last) {
  put_char(first, attr::cyan, screen_pos(row, left));
  for (int column = left + 1; column < right; ++column) {
    put_char(box_horizontal, attr::cyan, screen_pos(row, column));
  }
  put_char(last, attr::cyan, screen_pos(row, right));
}

const char* title_text(const WindowEntry& entry) {
  switch (entry.title) {
    case Title::file_name:
      return screen.current_file_name;
    case Title::message:
      return message_text(entry.title_id);
    case Title::none:
      break;
  }
  return nullptr;
}

void fill_help_box(ScreenPos pos, int width) {
  clear_cells(screen_pos(help_box_row, 0), attr::cyan, help_box_rows * screen_columns);
  for (int row = 0; row < help_box_rows; ++row) {
    clear_cells(screen_pos(pos_row(pos) + row, pos_column(pos)), attr::reverse, width + 1);
  }
}

}  // namespace

void draw_window(WindowType type) {
  if (!known_window(type) || window_table[type].frame.empty()) {
    return;
  }
  const WindowEntry& entry = window_table[type];
  const Frame& frame = entry.frame;
  draw_frame(frame.left, frame.top, frame.right, frame.bottom, entry.line1, entry.line2, title_text(entry));
  if (entry.help_id != 0) {
    draw_help_box(entry.help_id, entry.help_pos, entry.help_width);
  }
}

void erase_window(WindowType type, int mode) {
  if (!known_window(type)) {
    return;
  }
  blank_area(mode == 1 ? erase_table[type].inside : erase_table[type].whole);
}

void draw_frame(int left, int top, int right, int bottom, MessageId line1, MessageId line2, const char* title) {
  draw_edge(left, right, top, box_top_left, box_top_right);
  for (int row = top + 1; row < bottom; ++row) {
    put_char(box_vertical, attr::cyan, screen_pos(row, left));
    put_char(box_vertical, attr::cyan, screen_pos(row, right));
  }
  draw_edge(left, right, bottom, box_bottom_left, box_bottom_right);
  put_message(line1, attr::yellow, screen_pos(top + 1, left + 1));
  put_message(line2, attr::yellow, screen_pos(top + 2, left + 1));
  if (title != nullptr) {
    const int length = static_cast<int>(std::strlen(title));
    put_message(title, attr::reverse, screen_pos(top - 1, left + (right - left) / 2 - length / 2));
  }
}

void clear_rect(int left, int top, int right, int bottom, int with_title) {
  if (with_title != 0) {
    --top;
  }
  blank_area({top + 1, bottom - 1, left + 1, right - 1});
}

void draw_help_box(MessageId id, ScreenPos pos, int width) {
  fill_help_box(pos, width);
  put_message(id, attr::reverse, pos);
}

void draw_help_box(const char* text, ScreenPos pos, int width) {
  fill_help_box(pos, width);
  put_message(text, attr::reverse, pos);
}

void clear_field_help() {
  for (int row = help_box_row; row < help_box_row + help_box_rows; ++row) {
    clear_cells(screen_pos(row, field_help_column), attr::reverse, field_help_width);
  }
}

void show_edit_state(int state) {
  put_message(state == 0 ? msg::not_editing : msg::editing, attr::reverse, edit_state_pos);
}
