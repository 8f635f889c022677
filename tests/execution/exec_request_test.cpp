#include "execution/exec_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/types.h"
#include "execution/engine_fixture.h"
#include "platform/platform_fixtures.h"
#include "screen/messages.h"

namespace {

std::string field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

TEST(BuildCommand, ProgramTailAndDirectory) {
  struct Case {
    ProgramType type;
    std::string command;
    std::string program_path;
    std::string program_dir;
    std::string tail;
  };
  const Case cases[] = {
      {ProgramType::exe, "C:\\UTIL\\BACKUP /A", "BACKUP.EXE", "C:\\UTIL", " /A"},
      {ProgramType::com, "C:\\UTIL\\DEEP\\FMT A: /S", "FMT.COM", "C:\\UTIL\\DEEP", " A: /S"},
      {ProgramType::exe, "C:\\BACKUP /A", "BACKUP.EXE", "C:\\", " /A"},
      {ProgramType::com, "D:\\UTIL\\JOB", "JOB.COM", "D:\\UTIL", ""},
      {ProgramType::bat, "C:\\BAT\\CLEANUP", "C:\\DOS\\COMMAND.COM", "C:\\BAT", " /CCLEANUP"},
      // The last backslash is the program word's, not an argument's.
      {ProgramType::bat, "C:\\BAT\\COPYALL C:\\A\\B", "C:\\DOS\\COMMAND.COM", "C:\\BAT", " /CCOPYALL C:\\A\\B"},
      {ProgramType::bat, "A:\\GO", "C:\\DOS\\COMMAND.COM", "A:\\", " /CGO"},
  };
  for (const Case& c : cases) {
    ExecRequest request;
    const ScheduleRecord line = make_line({c.type, c.command, "10:00P", "06-15-88", ""});
    ASSERT_EQ(build_command(request, line, "C:\\DOS\\COMMAND.COM"), RequestProblem::none) << c.command;
    EXPECT_EQ(field(request.program_path, sizeof request.program_path), c.program_path) << c.command;
    EXPECT_EQ(field(request.program_dir, sizeof request.program_dir), c.program_dir) << c.command;
    EXPECT_EQ(request.tail_length, c.tail.size()) << c.command;
    EXPECT_EQ(std::string(request.command_tail, c.tail.size() + 1), c.tail + "\r") << c.command;
    EXPECT_EQ(request.command_tail[c.tail.size() + 1], '\0') << c.command;
  }
}

TEST(BuildCommand, RefusesWhatTheFieldsCannotHold) {
  struct Case {
    const char* name;
    ProgramType type;
    std::string command;
    std::string interpreter;
    RequestProblem expected;
  };
  // A batch line's tail is as long as its command text when the file lies in a root directory.
  const std::string root_batch = "C:\\";
  const Case cases[] = {
      {"tail of 126 fits", ProgramType::bat, root_batch + std::string(123, 'A'), "C:\\COMMAND.COM",
       RequestProblem::none},
      {"tail of 127 does not", ProgramType::bat, root_batch + std::string(124, 'A'), "C:\\COMMAND.COM",
       RequestProblem::command_tail_too_long},
      {"directory of 63 fits", ProgramType::exe, "C:\\" + std::string(60, 'D') + "\\JOB", "", RequestProblem::none},
      {"directory of 64 does not", ProgramType::exe, "C:\\" + std::string(61, 'D') + "\\JOB", "",
       RequestProblem::program_unusable},
      {"interpreter of 64", ProgramType::bat, "C:\\BAT\\GO", "C:\\" + std::string(61, 'I'),
       RequestProblem::program_unusable},
      {"no backslash", ProgramType::exe, "C:JOB", "", RequestProblem::program_unusable},
      {"no program type", ProgramType::none, "C:\\UTIL\\JOB", "", RequestProblem::program_unusable},
  };
  for (const Case& c : cases) {
    ExecRequest request;
    const ScheduleRecord line = make_line({c.type, c.command, "10:00P", "06-15-88", ""});
    EXPECT_EQ(build_command(request, line, c.interpreter.c_str()), c.expected) << c.name;
  }
}

TEST(BuildRelaunchText, MarkerDirectoryBaseNameAndLineByte) {
  trim_messages();
  struct Case {
    std::string directory;
    const char* padded_name;
    uint8_t line_byte;
    std::string text;  // up to and including the line byte
  };
  const Case cases[] = {
      {"C:\\JOBS", "DAILY   .SKD", 1, " VKCM C:\\JOBS DAILY \x01"},
      {"C:\\", "ABCDEFGH.SKD", 9, " VKCM C:\\ ABCDEFGH \t"},
      {"D:\\A\\B", "X       .SKD", 10, " VKCM D:\\A\\B X \n"},
  };
  for (const Case& c : cases) {
    ExecRequest request;
    ASSERT_EQ(build_relaunch_text(request, c.directory.c_str(), c.padded_name, c.line_byte), RequestProblem::none);
    EXPECT_EQ(request.relaunch_length, c.text.size()) << c.directory;
    EXPECT_EQ(std::string(request.relaunch_text, c.text.size() + 2), c.text + "\r" + '\0') << c.directory;
  }
}

TEST(BuildRelaunchText, RefusesATextThatWouldNotFit) {
  trim_messages();
  // 17 characters besides the directory, and the CR after them.
  for (const size_t length : {109u, 110u}) {
    ExecRequest request;
    const std::string directory = "C:\\" + std::string(length - 3, 'D');
    EXPECT_EQ(build_relaunch_text(request, directory.c_str(), "ABCDEFGH.SKD", 1),
              length == 109 ? RequestProblem::none : RequestProblem::relaunch_text_too_long)
        << length;
  }
}

TEST(DelayTicks, LittleEndianAtOffset385) {
  ExecRequest request;
  set_delay_ticks(request, 0x01020304u);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&request);
  EXPECT_EQ(bytes[385], 0x04);
  EXPECT_EQ(bytes[386], 0x03);
  EXPECT_EQ(bytes[387], 0x02);
  EXPECT_EQ(bytes[388], 0x01);
  EXPECT_EQ(delay_ticks_of(request), 0x01020304u);
}

TEST(BatchInterpreter, ComspecElseCommandComInTheSchedulerDirectory) {
  struct Case {
    std::optional<std::string> comspec;
    const char* directory;
    std::string expected;
  };
  const Case cases[] = {
      {"C:\\DOS\\COMMAND.COM", "C:\\VELMAK", "C:\\DOS\\COMMAND.COM"},
      {std::nullopt, "C:\\VELMAK", "C:\\VELMAK\\COMMAND.COM"},
      {"", "D:\\TOOLS\\VELMAK", "D:\\TOOLS\\VELMAK\\COMMAND.COM"},
      {std::nullopt, "C:\\", "C:\\COMMAND.COM"},
  };
  for (const Case& c : cases) {
    ScopedVariable comspec("COMSPEC", c.comspec);
    std::strcpy(program.scheduler_dir, c.directory);
    EXPECT_EQ(batch_interpreter(), c.expected) << c.directory;
  }
}

}  // namespace
