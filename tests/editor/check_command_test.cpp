#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit_buffer.h"
#include "editor/edit_field.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "editor/field_table.h"
#include "editor_fixture.h"
#include "execution/exec_request.h"
#include "platform/dos/drive_map.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"
#include "screen/screen_state.h"

namespace {

constexpr MessageId program_not_found = 38;
constexpr MessageId drive_does_not_exist = 89;

// Drive C with programs in several directories; drive D whose current
// directory is \TOOLS. Drives up to E exist for DOS, E is not mapped.
class CheckCommandTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    drive_c.emplace('C');
    drive_d.emplace('D');
    drive_c->write_file("WORK/PROG.EXE", "MZ");
    drive_c->write_file("UTIL/backup.exe", "MZ");
    drive_c->write_file("UTIL/BOTH.BAT", "@echo off");
    drive_c->write_file("UTIL/BOTH.COM", "\xC3");
    drive_c->write_file("BIN/LONGNAME.COM", "\xC3");
    drive_c->write_file("My Docs/HELLO.BAT", "echo hello");
    drive_c->write_file(".hidden/HELLO.BAT", "echo hello");
    drive_c->write_file("WORK/HE+LO.BAT", "echo hello");
    drive_d->write_file("TOOLS/PROG.BAT", "@echo off");
    drive_map_change_directory("D:\\TOOLS");
    screen.current_drive = 2;
    screen.drive_count = 5;
    std::strcpy(screen.current_path, "C:\\WORK");
  }

  void TearDown() override {
    drive_d.reset();
    drive_c.reset();
    EditorTest::TearDown();
  }

  std::optional<TempDrive> drive_c;
  std::optional<TempDrive> drive_d;
};

struct CommandCase {
  const char* path;  // screen.current_path
  const char* typed;
  const char* expanded;
  ProgramType type;  // none: refused with the message
  MessageId refusal;
};

TEST_F(CheckCommandTest, TheProgramWordBecomesAFullPathAndTheArgumentsFollowAsTyped) {
  const CommandCase cases[] = {
      {"C:\\WORK", "prog arg", "C:\\WORK\\PROG ARG", ProgramType::exe, 0},
      {"C:\\UTIL", "backup a: /s", "C:\\UTIL\\BACKUP A: /S", ProgramType::exe, 0},
      {"C:\\UTIL", "both.bat", "C:\\UTIL\\BOTH", ProgramType::com, 0},
      {"C:\\UTIL", "  both   two  args", "C:\\UTIL\\BOTH   TWO  ARGS", ProgramType::com, 0},
      {"C:\\WORK", "\\bin\\longnamexx.exe x", "C:\\BIN\\LONGNAME X", ProgramType::com, 0},
      {"C:\\", "c:\\work\\prog", "C:\\WORK\\PROG", ProgramType::exe, 0},
      {"C:\\WORK", "D:PROG", "D:\\TOOLS\\PROG", ProgramType::bat, 0},
      {"C:\\WORK", "d:\\tools\\prog /q", "D:\\TOOLS\\PROG /Q", ProgramType::bat, 0},
      {"C:\\", "prog", "C:\\PROG", ProgramType::none, program_not_found},
      {"C:\\WORK", "nothere 1 2", "C:\\WORK\\NOTHERE 1 2", ProgramType::none, program_not_found},
      {"C:\\WORK", "\\util\\prog", "C:\\UTIL\\PROG", ProgramType::none, program_not_found},
      {"C:\\WORK", "q:prog x", "Q:\\PROG X", ProgramType::none, drive_does_not_exist},
      {"C:\\WORK", "e:prog", "E:\\PROG", ProgramType::none, drive_does_not_exist},
      {"C:\\WORK", "1:prog", "1:\\PROG", ProgramType::none, drive_does_not_exist},
      // A host directory DOS cannot name holds no program, whatever the host has there.
      {"C:\\MY DOCS", "hello", "C:\\MY DOCS\\HELLO", ProgramType::none, program_not_found},
      {"C:\\WORK", "\\.hidden\\hello", "C:\\.HIDDEN\\HELLO", ProgramType::none, program_not_found},
      {"C:\\WORK", "he+lo", "C:\\WORK\\HE+LO", ProgramType::none, program_not_found},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "' in " + c.path);
    SetUp();
    std::strcpy(screen.current_path, c.path);
    put_line(0, "C:\\OLD\\JOB", " 1:00A", "06-15-27", "");
    const bool refused = c.type == ProgramType::none;
    const int16_t result = enter_field(field::command, 0, c.typed, refused ? 1 : 0, refused);
    const ScheduleRecord& line = schedule_table.lines[0];
    if (refused) {
      EXPECT_EQ(result, edit_result::abandoned);
      EXPECT_EQ(host.texts_seen(), std::vector<std::string>{error_line(c.refusal)});
      // The expanded text is shown for correcting; the line keeps what it had.
      EXPECT_EQ(std::string(line_editor.edit_buffer), c.expanded);
      EXPECT_EQ(std::string(line.command_text), "C:\\OLD\\JOB");
      EXPECT_EQ(line.program_type, ProgramType::exe);
      EXPECT_EQ(editor.changes_made, 0);
    } else {
      EXPECT_EQ(result, edit_result::stored);
      EXPECT_TRUE(host.seen.empty());
      EXPECT_EQ(std::string(line.command_text), c.expanded);
      EXPECT_EQ(line.program_type, c.type);
      EXPECT_EQ(screen_text(4, 5, 4), message_text(msg::com_type + static_cast<int>(c.type) - 1));
      EXPECT_EQ(editor.changes_made, 1);
    }
    const std::string shown = std::string(c.expanded).substr(0, 30);
    EXPECT_EQ(screen_text(8, 6, 30), shown + std::string(30 - shown.size(), ' '));
    EXPECT_TRUE(screen_attributes_are(8, 6, 30, attr::reverse));
    EXPECT_EQ(schedule_table.line_count, 1);
  }
}

struct AddCase {
  const char* label;
  int16_t lines_before;
  int16_t line;
  const char* typed;
  int16_t lines_after;
};

TEST_F(CheckCommandTest, ALineIsAddedOnlyWhenItsCommandIsAccepted) {
  const AddCase cases[] = {
      {"the empty table's line 0", 0, 0, "prog", 1}, {"a refused command adds nothing", 0, 0, "nothere", 0},
      {"a line that exists", 3, 1, "prog", 3},       {"the empty line after three", 3, 3, "prog", 4},
      {"the tenth line", 9, 9, "prog", 10},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    for (int line = 0; line < c.lines_before; ++line) {
      put_line(line, "C:\\OLD\\JOB", " 1:00A", "06-15-27", "");
    }
    const bool refused = c.lines_after == c.lines_before && c.line == c.lines_before;
    enter_field(field::command, c.line, c.typed, refused ? 1 : 0, refused);
    EXPECT_EQ(schedule_table.line_count, c.lines_after);
    EXPECT_EQ(schedule_table.lines[c.line].command_text[0] != '\0', !refused);
  }
}

TEST_F(CheckCommandTest, ACommandTooLongOnceExpandedIsRefusedAndNothingOverflows) {
  put_line(0, "C:\\OLD\\JOB", " 1:00A", "06-15-27", "");
  // 128 characters typed; the directory makes them 136.
  const std::string typed = "prog " + std::string(123, 'X');
  EXPECT_EQ(enter_field(field::command, 0, typed, 1, true), edit_result::abandoned);
  EXPECT_EQ(host.texts_seen(), std::vector<std::string>{error_line(msg::command_too_long)});
  EXPECT_EQ(std::string(line_editor.edit_buffer), "PROG " + std::string(123, 'X'));
  EXPECT_EQ(line_editor.edit_buffer[edit_buffer_size - 1], '\0');
  EXPECT_EQ(std::string(schedule_table.lines[0].command_text), "C:\\OLD\\JOB");
  EXPECT_EQ(std::string(schedule_table.lines[0].start_time), " 1:00A");
  EXPECT_EQ(editor.changes_made, 0);
}

// What the request to the resident program cannot hold is refused at once, with
// the message a start would give, and not first when the line's turn comes.
TEST_F(CheckCommandTest, ACommandTheRequestCannotHoldIsRefused) {
  std::string dotted_directory;
  for (int i = 0; i < 31; ++i) {
    dotted_directory += "\\.";
  }
  const struct {
    const char* label;
    const char* path;
    std::string typed;
    RequestProblem problem;
  } cases[] = {
      {"a directory of 64 characters or more", "C:\\WORK", dotted_directory + "\\util\\backup",
       RequestProblem::program_unusable},
      {"a batch line whose tail passes 126 characters", "C:\\", "root " + std::string(120, 'X'),
       RequestProblem::command_tail_too_long},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    drive_c->write_file("ROOT.BAT", "echo root");
    put_line(0, "C:\\OLD\\JOB", " 1:00A", "06-15-27", "");
    std::strcpy(screen.current_path, c.path);
    EXPECT_EQ(enter_field(field::command, 0, c.typed, 1, true), edit_result::abandoned);
    EXPECT_EQ(host.texts_seen(), std::vector<std::string>{without_trailing_blanks(request_problem_text(c.problem))});
    EXPECT_EQ(std::string(schedule_table.lines[0].command_text), "C:\\OLD\\JOB");
    EXPECT_EQ(editor.changes_made, 0);
  }
}

TEST_F(CheckCommandTest, ACommandOfExactly128CharactersFits) {
  put_line(0, "C:\\OLD\\JOB", " 1:00A", "06-15-27", "");
  const std::string arguments = " " + std::string(115, 'X');
  EXPECT_EQ(enter_field(field::command, 0, "prog" + arguments, 0, false), edit_result::stored);
  const ScheduleRecord& line = schedule_table.lines[0];
  EXPECT_EQ(std::string(line.command_text), "C:\\WORK\\PROG" + arguments);
  EXPECT_EQ(std::strlen(line.command_text), 128u);
  EXPECT_EQ(std::string(line.start_time), " 1:00A");
}

TEST_F(CheckCommandTest, FindProgramTriesComThenExeThenBatInThatOneDirectory) {
  const struct {
    const char* path;
    int16_t type;
  } cases[] = {
      {"C:\\UTIL\\BOTH", 1}, {"C:\\UTIL\\BACKUP", 2}, {"D:\\TOOLS\\PROG", 3},
      {"C:\\PROG", -1},      {"C:\\WORK\\prog", 2},   {"C:\\UTIL\\BACKUP.EXE", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(find_program(c.path), c.type);
  }
}

}  // namespace
