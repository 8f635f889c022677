#include "editor_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "common/types.h"
#include "editor/command_request_rule.h"
#include "editor/edit_buffer.h"
#include "editor/edit_field.h"
#include "editor/editor_state.h"
#include "editor/field_opening.h"
#include "editor/field_table.h"
#include "execution/hand_over_check.h"
#include "files/file_list.h"
#include "platform/dos/video.h"
#include "schedule/schedule_table.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

void EditorTest::SetUp() {
  HostTest::SetUp();
  // Tests that run a table of cases set up again for each one.
  host.bell_count = 0;
  host.seen.clear();
  set_host(&host);
  trim_messages();
  screen = ScreenState{};
  set_current_file(nullptr);
  // As velmak and skdtext do before their first edit.
  set_command_request_rule(hand_over_problem);
  screen.current_window = window::editor;
  screen.last_clock_minute = 255;
  screen.cursor_wanted = 1;
  screen.normal_cursor = 0x0607;
  schedule_table = ScheduleTable{};
  editor = EditorState{};
  line_editor = LineEditor{};
  chooser = ChooserState{};
  // F1 then shows the missing-help message, which waits for ESC.
  help = HelpState{};
  help.help_missing = 1;
  program.scheduler_dir[0] = '\0';
  screen.current_drive = 2;
  std::strcpy(screen.current_path, "C:\\");
  screen.drive_count = 5;
}

void EditorTest::open_field(int16_t field_number, int16_t line, const std::string& typed) {
  editor.current_field = field_number;
  editor.current_line = line;
  editor.edit_with_contents = 0;
  zero_fill(line_editor.edit_buffer, edit_buffer_size);
  // The editor takes the opening key upper case.
  line_editor.edit_buffer[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
  host.push_text(typed.substr(1));
}

void EditorTest::open_with_contents(int16_t field_number, int16_t line, const std::string& text) {
  editor.current_field = field_number;
  editor.current_line = line;
  editor.edit_with_contents = 1;
  zero_fill(line_editor.edit_buffer, edit_buffer_size);
  std::memcpy(line_editor.edit_buffer, text.data(), text.size());
}

int16_t EditorTest::run_edit() {
  const FieldSpec& field_row = field_table[editor.current_field];
  return edit_field(static_cast<ScreenPos>(field_screen_column(editor.current_field)), first_line_row,
                    field_row.max_length, field_row.width, field_row.key_class, redraw_editor_after_help);
}

int16_t EditorTest::enter_field(int16_t field_number, int16_t line, const std::string& typed, size_t messages,
                                bool refused) {
  open_field(field_number, line, typed);
  host.push_key(key::enter);
  for (size_t i = 0; i < messages; ++i) {
    host.push_key(key::enter);
  }
  if (refused) {
    host.push_key(key::escape);
  }
  return run_edit();
}

void ContinuedLineTest::SetUp() {
  EditorTest::SetUp();
  put_line(0, "C:\\UTIL\\BACKUP", " 1:00A", "06-15-27", "W");
  put_line(1, "C:\\UTIL\\CLEANUP", "C", "", "", ProgramType::bat);
}

void fill_marks() {
  // INT 10h AH=09h from the top left corner runs on over every row.
  move_cursor(screen_pos(0, 0));
  video_call(static_cast<uint16_t>(0x0900 | '#'), 0x4F, screen_rows * screen_columns, 0);
}

std::string error_line(MessageId id) { return without_trailing_blanks(message_text(id)); }

void put_line(int line, const std::string& command, const std::string& time, const std::string& date,
              const std::string& how_often, ProgramType type) {
  ScheduleRecord& record = schedule_table.lines[line];
  record = ScheduleRecord{};
  record.program_type = type;
  set_field(record.command_text, command);
  set_field(record.start_time, time);
  set_field(record.start_date, date);
  set_field(record.how_often, how_often);
  schedule_table.line_count = static_cast<int16_t>(std::max<int>(schedule_table.line_count, line + 1));
}
