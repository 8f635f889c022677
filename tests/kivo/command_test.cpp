// The command interpreter stand-in: how it reads /C, finds the batch file and
// runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "command/batch_command.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

TEST(ParseBatchCall, TakesTheNameWithOrWithoutABlankAfterC) {
  const struct {
    Words arguments;
    std::optional<std::string> name;
    Words rest;
  } rows[] = {
      {{"/CCLEANUP"}, "CLEANUP", {}},
      {{"/CCLEANUP", "a", "b"}, "CLEANUP", {"a", "b"}},
      {{"/c", "cleanup", "a"}, "cleanup", {"a"}},
      {{"/CCLEANUP.BAT", "x"}, "CLEANUP", {"x"}},
      {{"/C"}, std::nullopt, {}},
      {{"CLEANUP"}, std::nullopt, {}},
      {{"/K", "CLEANUP"}, std::nullopt, {}},
      {{}, std::nullopt, {}},
  };
  for (const auto& row : rows) {
    const std::optional<BatchCall> call = parse_batch_call(row.arguments);
    ASSERT_EQ(call.has_value(), row.name.has_value()) << testing::PrintToString(row.arguments);
    if (call) {
      EXPECT_EQ(call->name, *row.name) << testing::PrintToString(row.arguments);
      EXPECT_EQ(call->arguments, row.rest) << testing::PrintToString(row.arguments);
    }
  }
}

class CommandProgram : public testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) const {
    std::ofstream{dir_ / name, std::ios::binary} << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in{dir_ / name, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, {}};
  }
  // Runs command in the directory; the exit status, standard error in errors.txt.
  int run(const std::string& arguments) const {
    const std::string line = "cd '" + dir_.string() + "' && '" COMMAND_PATH "' " + arguments + " 2>errors.txt";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempDirectory scratch_;
  const fs::path& dir_ = scratch_.path();
};

TEST_F(CommandProgram, RunsTheBatchFileOfAnyCaseWithItsArguments) {
  write("Clean.bat", "printf '%s|' \"$@\" > seen.txt\nexit 7\n");
  EXPECT_EQ(run("/CCLEAN 'a b' c"), 7);
  EXPECT_EQ(read("seen.txt"), "a b|c|");
  EXPECT_EQ(run("/c clean.BAT"), 7);
  EXPECT_EQ(read("seen.txt"), "|");
  EXPECT_EQ(read("errors.txt"), "");
}

TEST_F(CommandProgram, SaysSoWhenTheBatchFileIsMissing) {
  const struct {
    const char* arguments;
    int status;  // 2: wrong use
    const char* message;
  } rows[] = {
      {"/CNONE", 1, "command: batch file NONE.BAT not found in the current directory\n"},
      {"/C../NONE", 1, "command: batch file ../NONE.BAT not found in the current directory\n"},
      {"/C", 2, "Usage: command /CNAME"},
      {"CLEAN", 2, "Usage: command /CNAME"},
  };
  fs::create_directory(dir_ / "NONE.BAT");  // a directory is no batch file
  for (const auto& row : rows) {
    EXPECT_EQ(run(row.arguments), row.status) << row.arguments;
    EXPECT_EQ(read("errors.txt").rfind(row.message, 0), 0u) << row.arguments << ": " << read("errors.txt");
  }
}

}  // namespace
