#include "help/show_help.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "help/help_file.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

constexpr ScreenPos paging_line_pos = screen_pos(18, 36);
constexpr int escape_line_row = 19;
constexpr int escape_line_centre = 30;

constexpr int first_intro_page = 0;
constexpr int last_intro_page = 2;
constexpr int first_general_page = 3;
constexpr int last_general_page = 4;

// The pages of one request: PGUP goes back no further than first; from the
// main menu (and for the introduction) the topic follows last_general.
struct PageRun {
  int first = 0;
  int last_general = 0;
};

PageRun choose_pages(int page) {
  if (help.help_intro_pending != 0) {
    help.help_intro_pending = 0;
    if (help.help_from_menu != 0) {
      return {first_intro_page, last_general_page};
    }
    // From then on the request pages like one from the menu, with the
    // introduction in place of the general pages.
    help.help_from_menu = 1;
    return {first_intro_page, last_intro_page};
  }
  if (help.help_from_menu != 0) {
    return {first_general_page, last_general_page};
  }
  return {page, page};
}

void show_paging_line(bool more_pages) {
  put_message(msg::paging_line, attr::reverse, paging_line_pos);
  if (more_pages) {
    put_message(msg::more_pages, attr::reverse, paging_line_pos);
  }
}

// Waits for ESC, PGUP or PGDN; gives the page to show next, or -1 for ESC.
int next_page(const PageRun& run, int page, int shown, bool more_pages) {
  for (;;) {
    const int key = get_key(0);
    if (key == key::escape) {
      return -1;
    }
    if (key != 0) {
      continue;
    }
    const int scan_code = console_read_key();
    if (scan_code == key::page_up && shown > run.first) {
      return help.help_from_menu != 0 && shown == page ? run.last_general : shown - 1;
    }
    if (scan_code == key::page_down && more_pages) {
      const int next = help.help_from_menu != 0 && shown == run.last_general ? page : shown + 1;
      // A damaged file without '~' stops at the last page of the index.
      if (next < help_page_count) {
        return next;
      }
    }
  }
}

void page_through(std::FILE* file, int page) {
  const PageRun run = choose_pages(page);
  // The colour is set once per request; a switch left open carries over.
  uint8_t attribute = attr::green;
  int shown = run.first;
  for (;;) {
    const bool more_pages = draw_help_page(file, shown, attribute);
    show_paging_line(more_pages);
    shown = next_page(run, page, shown, more_pages);
    if (shown < 0) {
      return;
    }
    erase_window(window::help, 1);
  }
}

}  // namespace

int show_help(int page) {
  hide_cursor();
  const WindowType caller_window = screen.current_window;
  screen.current_window = window::help;
  erase_window(window::help, 1);
  draw_window(window::help);
  const int escape_line_length = static_cast<int>(std::strlen(message_text(msg::escape_line)));
  put_message(msg::escape_line, attr::yellow, screen_pos(escape_line_row, escape_line_centre + escape_line_length / 2));

  enter_directory(program.scheduler_dir);
  if (help.help_missing != 0) {
    wait_escape_message(msg::help_missing);
  } else if (std::FILE* file = dos_fopen(help_file_name, "rb")) {
    page_through(file, page);
    std::fclose(file);
  } else {
    wait_escape_message(msg::help_open_error);
  }

  erase_window(window::help, 2);
  screen.current_window = caller_window;
  enter_directory(screen.current_path);
  erase_window(caller_window, 1);
  draw_window(caller_window);
  help.help_from_menu = 0;
  return 1;
}
