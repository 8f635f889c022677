#include "path_prompt_fixture.h"

#include <cstring>

#include "common/types.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "execution/resident.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

void PathPromptTest::SetUp() {
  HostTest::SetUp();
  set_host(&host);
  trim_messages();
  drive_map_set(3, drive_d.root().string());
  drive_map_set(2, drive_c.root().string());
  drive_map_set_current_drive(2);
  drive_c.write_file("JOBS/WEEK.SKD", "");
  drive_d.write_file("DATA/X", "");
  change_directory("C:\\JOBS");
  ASSERT_NE(find_resident(), 0);
  screen = ScreenState{};
  screen.last_clock_minute = 255;
  // F1 then shows the missing-help text, which waits for ESC.
  help = HelpState{};
  help.help_missing = 1;
  editor = EditorState{};
  line_editor = LineEditor{};
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  screen.current_window = window::main_menu;
  draw_window(window::main_menu);
  read_current_path(1);
}

PathPromptTest::Ended PathPromptTest::run(const std::function<void()>& prompt) {
  try {
    prompt();
    return Ended::returned;
  } catch (const ProgramEnded&) {
    return Ended::program_ended;
  } catch (const KeysExhausted&) {
    return Ended::waiting;
  }
}

std::string PathPromptTest::shown(int id) { return without_trailing_blanks(message_text(static_cast<MessageId>(id))); }
