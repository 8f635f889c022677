// VELMAK.HLP of any bytes: the index read at start-up, every page drawn, and
// the viewer paged through from the main menu and from a screen. A page never
// draws outside the help window's text cells, and the viewer gives back the
// caller's window and directory.
#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "help/help_file.h"
#include "help/show_help.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/video.h"
#include "screen/attributes.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "support/fuzz_session.h"

namespace {

constexpr int text_first_row = 4;
constexpr int text_last_row = 17;
constexpr int text_first_column = 36;
constexpr int text_last_column = 71;

bool outside_text_cells(int row, int column) {
  return row < text_first_row || row > text_last_row || column < text_first_column || column > text_last_column;
}

void draw_every_page() {
  std::FILE* file = dos_fopen(help_file_name, "rb");
  FUZZ_CHECK(file != nullptr);
  uint8_t attribute = attr::green;
  for (int page = 0; page < help_page_count; ++page) {
    const VideoScreen before = video_screen();
    draw_help_page(file, page, attribute);
    const VideoScreen& after = video_screen();
    for (int row = 0; row < screen_rows; ++row) {
      for (int column = 0; column < screen_columns; ++column) {
        if (outside_text_cells(row, column)) {
          FUZZ_CHECK(after.cells[row][column].character == before.cells[row][column].character);
          FUZZ_CHECK(after.cells[row][column].attribute == before.cells[row][column].attribute);
        }
      }
    }
    // The switches only ever toggle between the three colours of the text.
    FUZZ_CHECK(attribute == attr::green || attribute == attr::reverse || attribute == attr::yellow);
  }
  std::fclose(file);
}

void page_through(int page, bool from_menu) {
  FakeHost& host = FuzzSession::get().host();
  for (const int scan : {key::page_down, key::page_down, key::page_down, key::page_up}) {
    host.push_extended(static_cast<uint8_t>(scan));
  }
  host.push_key(key::escape);
  host.idle_polls_allowed = 0;
  help.help_from_menu = from_menu ? 1 : 0;
  screen.current_window = window::main_menu;
  try {
    FUZZ_CHECK(show_help(page) == 1);
  } catch (const KeysExhausted&) {
    FUZZ_CHECK(!"ESC did not leave the help viewer");
  }
  FUZZ_CHECK(screen.current_window == window::main_menu);
  FUZZ_CHECK(drive_map_current_drive() == 2 && drive_map_directory(2) == "JOBS");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = FuzzSession::get();
  session.reset();
  session.write_file("VELMAK/VELMAK.HLP", input_text(data, size));
  session.make_directory("JOBS");
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  std::strcpy(screen.current_path, "C:\\JOBS");
  enter_directory(program.scheduler_dir);
  read_help_index();
  FUZZ_CHECK(help.help_missing == 0);
  draw_every_page();

  enter_directory(screen.current_path);
  help.help_intro_pending = 0;
  page_through(0, true);
  // The last page leaves no page beyond the index to page on to.
  page_through(help_page_count - 1, false);
  return 0;
}
