// The exit status of velmak without a screen, for scripts: 1 when nothing was
// handed over or an error was reported, 0 when it was done, 2 for wrong use.
// The interactive end on a terminal is tried by the terminal tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "execution/end_to_end_fixture.h"
#include "execution/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* what;
  std::vector<std::string> arguments;
  int status;
  std::string message;  // a part of what it wrote
};

}  // namespace

// The block is kept by the stand-in, so a case can leave it as KIVO would.
class ExitStatusTest : public EndToEndTest {
 protected:
  ExitStatusTest() { real_kivo_ = false; }

  void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      std::vector<std::string> words = {(drive_ / "VELMAK" / "VELMAK.EXE").string()};
      words.insert(words.end(), c.arguments.begin(), c.arguments.end());
      const std::string name = "case" + std::to_string(++runs_);
      EXPECT_EQ(run(words, drive_ / "JOBS", name), c.status) << c.what;
      const std::string output = read_text(state_ / (name + ".txt"));
      EXPECT_NE(output.find(c.message), std::string::npos) << c.what << ": " << output;
    }
  }

  int runs_ = 0;
};

TEST_F(ExitStatusTest, EveryEndWithoutAScreenGivesOneWhenNothingWasDoneAndZeroWhenItWas) {
  write_text(drive_ / "JOBS" / "JOB.COM", "#!/bin/sh\n", fs::perms::owner_all);
  const fs::perms read_write = fs::perms::owner_read | fs::perms::owner_write;
  // A schedule of one line that runs JOB.COM once, at the start given.
  const auto write_once_line = [&](const std::string& base, const std::tm& start) {
    std::string padded = base;
    padded.resize(8, ' ');
    write_text(drive_ / "JOBS" / (base + ".SKD"),
               header_record(padded + ".SKD") +
                   record_bytes(make_line({ProgramType::com, "C:\\JOBS\\JOB", time_text(start), date_text(start), ""})),
               read_write);
  };
  write_once_line("GOOD", scheduler_moment(3600));
  write_once_line("PASSED", scheduler_moment(-3600));
  write_text(drive_ / "JOBS" / "BLANK.SKD", header_record("BLANK   .SKD"), read_write);
  const std::string line_one(1, '\x01');
  run_cases({
      {"-S without a name", {"-S"}, 2, "FILE MUST EXIST IN ORDER TO START IT"},
      {"-S of a missing schedule", {"-S", "NONE"}, 1, "FILE MUST EXIST IN ORDER TO START IT"},
      {"-S of a schedule without lines", {"-S", "BLANK"}, 1, "CANNOT STARTUP A BLANK FILE"},
      {"-S of a line run once whose start has passed", {"-S", "PASSED"}, 1, "Schedule not started"},
      {"-S handed over", {"-S", "GOOD"}, 0, ""},
  });
  ASSERT_TRUE(pending());
  // KIVO has started the job at its minute, and it has run.
  resident_.write(3 + 384, std::string(1, '\0'));
  clock_offset_seconds_ += 3600 + 30;
  run_cases({
      {"continuation of a missing schedule", {"VKCM", "C:\\JOBS", "NONE", line_one}, 1, "ERROR IN OPENING FILE"},
      {"continuation of a line the schedule lacks", {"VKCM", "C:\\JOBS", "GOOD", "\x05"}, 1, "NO SUCH LINE"},
      {"continuation at the end of the cycle", {"VKCM", "C:\\JOBS", "GOOD", line_one}, 0, ""},
  });
  EXPECT_EQ(status_letters(log()), "F");

  resident_.unload();
  const std::string no_kivo = "Unable to locate resident portion of VELMAK.";
  run_cases({
      {"no KIVO, interactive", {}, 1, no_kivo},
      {"no KIVO, -S", {"-S", "GOOD"}, 1, no_kivo},
      {"no KIVO, continuation", {"VKCM", "C:\\JOBS", "GOOD", line_one}, 1, no_kivo},
  });
}
