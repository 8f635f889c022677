#include "app/main_menu.h"

#include "app/program_entry.h"
#include "editor/edit_schedule.h"
#include "execution/start_schedule.h"
#include "files/change_path.h"
#include "files/open_schedule_file.h"
#include "help/show_help.h"
#include "platform/dos/console.h"
#include "runlog/view_run_log.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_output.h"
#include "screen/windows.h"

int16_t current_item = 1;

namespace {

// The editor opens its files, at the start and after F5, through the chooser.
int edit_schedule_file() { return edit_schedule(open_schedule_file); }

struct MenuItem {
  MessageId text = 0;
  ScreenPos pos = 0;
  int (*handler)() = nullptr;
  int help_page = 0;
};

// Row 0 exists and is never used, so items are numbered from 1.
const MenuItem menu_items[6] = {
    {},
    {1, screen_pos(6, 2), edit_schedule_file, 5},
    {2, screen_pos(8, 2), view_run_log, 15},
    {3, screen_pos(10, 2), view_waiting_schedule, 17},
    {4, screen_pos(12, 2), start_schedule, 18},
    {5, screen_pos(14, 2), change_current_path, 19},
};

constexpr int start_requested = 64;

// An ordinary key: a hot key, ENTER or ESC; everything else rings.
void ordinary_key(int k) {
  int result = 0;
  switch (to_upper(k)) {
    case 'E':
      result = edit_schedule_file();
      break;
    case 'L':
      view_run_log();
      break;
    case 'V':
      view_waiting_schedule();
      break;
    case 'S':
      start_schedule();
      break;
    case 'C':
      change_current_path();
      break;
    case key::escape:
      exit_program();
    case key::enter:
      result = menu_items[current_item].handler();
      break;
    default:
      beep();
      break;
  }
  if (result == start_requested) {
    start_schedule();
  }
  screen.current_window = window::main_menu;
  draw_window(window::main_menu);
  draw_menu_items(current_item);
  draw_credit_box();
}

void extended_key(int scan_code) {
  switch (scan_code) {
    case key::f1:
      help.help_from_menu = 1;
      show_help(menu_items[current_item].help_page);
      draw_menu_items(current_item);
      draw_credit_box();
      return;
    case key::down:
      ++current_item;
      break;
    case key::end:
      current_item = 5;
      break;
    case key::up:
      --current_item;
      break;
    case key::home:
      current_item = 1;
      break;
    default:
      beep();
      break;
  }
  if (current_item < 1) {
    current_item = 5;
  } else if (current_item > 5) {
    current_item = 1;
  }
}

}  // namespace

void main_menu() {
  current_item = 1;
  int previous_item = 1;
  for (;;) {
    const int k = get_key(0);
    if (k != 0) {
      ordinary_key(k);
      continue;
    }
    extended_key(console_read_key());
    if (current_item != previous_item) {
      const MenuItem& old_item = menu_items[previous_item];
      const MenuItem& new_item = menu_items[current_item];
      move_highlight(old_item.text, old_item.pos, new_item.text, new_item.pos);
      previous_item = current_item;
    }
  }
}

void draw_menu_items(int selected_item) {
  hide_cursor();
  for (int item = 1; item <= 5; ++item) {
    put_message(menu_items[item].text, item == selected_item ? attr::reverse : attr::yellow, menu_items[item].pos);
  }
}

void draw_credit_box() {
  draw_window(window::credit_box);
  put_message(msg::credit_line_1, attr::green, screen_pos(6, 41));
  put_message(msg::credit_line_2, attr::green, screen_pos(8, 41));
  put_message(msg::credit_line_3, attr::green, screen_pos(10, 41));
}

void move_highlight(MessageId old_id, ScreenPos old_pos, MessageId new_id, ScreenPos new_pos) {
  if (old_id != 0) {
    put_message(old_id, attr::yellow, old_pos);
  }
  if (new_id != 0) {
    put_message(new_id, attr::reverse, new_pos);
  }
}
