#include "files/check_schedule_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/types.h"
#include "execution/engine_fixture.h"
#include "files/file_list.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/plain_output.h"
#include "schedule/schedule_table.h"
#include "screen/screen_state.h"
#include "support/child_process.h"
#include "support/unwritable.h"

namespace {

class CheckScheduleFileTest : public EngineTest {};

TEST_F(CheckScheduleFileTest, RefusesWhatCannotBeUsedAndLoadsTheRest) {
  enum class Fixture { two_lines, missing, read_only, renamed, header_only };
  struct Case {
    const char* name;
    Fixture fixture;
    WindowType caller;
    int16_t start_option;
    int16_t result;
    std::string message;  // empty: none
    int16_t line_count;   // a refusal leaves the table alone
  };
  const Case cases[] = {
      {"two lines", Fixture::two_lines, window::start_up, 1, 1, "", 2},
      {"missing, start option", Fixture::missing, window::start_up, 1, 0, "FILE MUST EXIST IN ORDER TO START IT ", 7},
      {"missing", Fixture::missing, window::editor, 0, 0, "ERROR IN OPENING FILE  ", 7},
      {"read-only", Fixture::read_only, window::start_up, 1, 0,
       "This file cannot be started or edited. It has READ ONLY attribute.", 7},
      {"renamed after its creation", Fixture::renamed, window::editor, 0, 0, "FILE NOT IN THE CORRECT FORMAT ", 7},
      {"no lines, for START UP", Fixture::header_only, window::start_up, 1, 2, "CANNOT STARTUP A BLANK FILE ", 0},
      {"no lines, for the editor", Fixture::header_only, window::editor, 0, 1, "", 0},
  };
  const std::vector<LineParts> lines{{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", "D"},
                                     {ProgramType::exe, "C:\\UTIL\\B", "C", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::permissions(drive.root() / "JOBS", std::filesystem::perms::owner_all);
    for (const char* name : {"WEEK.SKD", "OTHER.SKD"}) {
      std::filesystem::remove(drive.root() / "JOBS" / name);
    }
    switch (c.fixture) {
      case Fixture::two_lines:
      case Fixture::read_only:
        write_schedule("WEEK", lines);
        break;
      case Fixture::renamed:
        write_schedule("OTHER", lines);
        std::filesystem::rename(drive.root() / "JOBS" / "OTHER.SKD", drive.root() / "JOBS" / "WEEK.SKD");
        break;
      case Fixture::header_only:
        write_schedule("WEEK", {});
        break;
      case Fixture::missing:
        break;
    }
    if (c.fixture == Fixture::read_only) {
      std::filesystem::permissions(drive.root() / "JOBS" / "WEEK.SKD", std::filesystem::perms::owner_read);
    }
    enter_jobs("WEEK");
    program.start_option = c.start_option;
    chooser.chooser_caller_window = c.caller;
    schedule_table.line_count = 7;
    plain_output_reset();
    fake.plain_output.clear();
    fake.push_key(13);  // ENTER for a message on the full screen

    EXPECT_EQ(check_schedule_file(dos_fopen(screen.current_file_name, "rb")), c.result);
    if (c.message.empty()) {
      EXPECT_EQ(fake.plain_output.find("VELMAK ERROR"), std::string::npos);
    } else {
      EXPECT_NE(fake.plain_output.find(c.message), std::string::npos) << fake.plain_output;
    }
    EXPECT_EQ(screen.no_file, c.result == 0 ? 1 : 0);
    EXPECT_STREQ(screen.current_file_name, c.result == 0 ? "   NO FILE  " : "WEEK    .SKD");
    EXPECT_EQ(schedule_table.line_count, c.line_count);
    if (c.result == 1 && c.line_count == 2) {
      EXPECT_STREQ(schedule_table.lines[1].command_text, "C:\\UTIL\\B");
    }
  }
}

TEST_F(CheckScheduleFileTest, TheStartOptionHandsOverLineZeroOfAUsableFileOnly) {
  set_clock(1988, 6, 15, 21, 58, 30);
  write_schedule("EMPTY", {});
  EXPECT_EQ(start_with_option("EMPTY"), 27);
  EXPECT_EQ(fake.plain_output, "****VELMAK ERROR****\nCANNOT STARTUP A BLANK FILE ");
  EXPECT_EQ(request().pending, 0);
  EXPECT_EQ(log_entries().size(), 0u);

  fake.plain_output.clear();
  write_schedule("GOOD", {{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", ""},
                          {ProgramType::exe, "C:\\UTIL\\B", "09:00A", "06-16-88", ""}});
  EXPECT_EQ(start_with_option("GOOD"), 1);
  EXPECT_EQ(fake.plain_output, "");
  EXPECT_EQ(request().program_path, "A.EXE");
  EXPECT_EQ(log_entries().size(), 1u);
}

TEST_F(CheckScheduleFileTest, AFileThisUserCannotWriteIsRefusedAsReadOnlyBeforeAnyEditing) {
  const std::string read_only_text = "This file cannot be started or edited. It has READ ONLY attribute.";
  const std::filesystem::path week = drive.root() / "JOBS" / "WEEK.SKD";
  int tried = 0;
  for (const Unwritable how :
       {Unwritable::another_users_file, Unwritable::immutable_file, Unwritable::read_only_mount}) {
    SCOPED_TRACE(unwritable_name(how));
    write_schedule("WEEK", {{ProgramType::exe, "C:\\UTIL\\A", "10:00P", "06-15-88", "D"}});
    const int status = run_in_child([&] {
      if (!make_unwritable(how, drive.root(), week)) {
        return child_cannot_set_up;
      }
      enter_jobs("WEEK");
      chooser.chooser_caller_window = window::editor;
      fake.push_key(13);  // ENTER for the message
      const bool refused = check_schedule_file(dos_fopen(screen.current_file_name, "rb")) == 0 && screen.no_file == 1;
      return refused && fake.plain_output.find(read_only_text) != std::string::npos ? 0 : 1;
    });
    undo_unwritable(how, week);
    if (status != child_cannot_set_up) {
      ++tried;
      EXPECT_EQ(status, 0);
    }
  }
  if (tried == 0) {
    GTEST_SKIP() << "neither another user, an immutable file nor a read-only mount can be set up here";
  }
}

}  // namespace
