// The built programs together, started with "-S": a batch line due a few
// seconds later and the continue line straight after it; also in a host
// directory whose name DOS cannot hold, reached through a drive letter of its own.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "execution/end_to_end_fixture.h"
#include "execution/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

class EndToEndCycleTest : public EndToEndTest {
 protected:
  void run_batch_then_continue_cycle(const fs::path& jobs, const std::string& dos_jobs);
};

// A schedule in jobs (the host directory of dos_jobs, where velmak starts):
// a batch line due in a few seconds and a continue line after it. Both run,
// and the first line waits for the same minute of the next day.
void EndToEndCycleTest::run_batch_then_continue_cycle(const fs::path& jobs, const std::string& dos_jobs) {
  // The first job fails: the cycle goes on all the same.
  write_text(jobs / "FIRST.BAT", "echo first >> order.txt\nexit 3\n", fs::perms::owner_read | fs::perms::owner_write);
  write_text(jobs / "SECOND.COM", "#!/bin/sh\necho second >> order.txt\n", fs::perms::owner_all);
  // The scheduler's clock stands at second 55, so the line falls due in five seconds.
  const time_t now = std::time(nullptr);
  clock_offset_seconds_ = ((55 - now % 60) + 60) % 60;
  const std::tm due = local_moment(now + clock_offset_seconds_ + 60);
  const std::tm next_day = local_moment(now + clock_offset_seconds_ + 60 + 24 * 3600);
  std::string schedule = header_record("E2E     .SKD");
  schedule += record_bytes(make_line({ProgramType::bat, dos_jobs + "\\FIRST", time_text(due), date_text(due), "D"}));
  schedule += record_bytes(make_line({ProgramType::com, dos_jobs + "\\SECOND", "C", "", ""}));
  write_text(jobs / "E2E.SKD", schedule, fs::perms::owner_read | fs::perms::owner_write);

  start_kivo();

  ASSERT_EQ(run({(drive_ / "VELMAK" / "VELMAK.EXE").string(), "-S", "e2e"}, jobs, "velmak"), 0);
  EXPECT_EQ(read_text(state_ / "velmak.txt"), "");
  // The log was missing: it is made with its header, and the hand-over is Waiting.
  EXPECT_EQ(log().substr(0, 14), std::string("VELMAK  .LOG\0\x1a", 14));
  EXPECT_EQ(status_letters(log()), "W");
  EXPECT_EQ(block()[3 + 384], 1);

  const auto cycle_done = [&] { return status_letters(log()) == "FFW" && pending(); };
  ASSERT_TRUE(comes_true(cycle_done, 1000)) << diagnostics();

  EXPECT_EQ(read_text(jobs / "order.txt"), "first\nsecond\n");
  // The finished entries tell what their runs did, from KIVO's run history.
  ASSERT_EQ(run({std::string(VELMAK_BIN_DIR) + "/skdtext", "--log", (drive_ / "VELMAK" / "VELMAK.LOG").string()}, jobs,
                "skdtext"),
            0);
  const std::string shown = read_text(state_ / "skdtext.txt");
  const size_t first = shown.find(dos_jobs + "\\FIRST  [exit status 3, FAILED, started ");
  const size_t second = shown.find(dos_jobs + "\\SECOND  [exit status 0, started ");
  EXPECT_NE(first, std::string::npos) << shown;
  EXPECT_NE(second, std::string::npos) << shown;
  EXPECT_LT(first, second) << shown;
  EXPECT_EQ(shown.find("  [", second + dos_jobs.size() + 10), std::string::npos) << "the waiting entry has no run yet\n"
                                                                                 << shown;
  ASSERT_EQ(
      run({std::string(VELMAK_BIN_DIR) + "/skdtext", "--log", "--json", (drive_ / "VELMAK" / "VELMAK.LOG").string()},
          jobs, "skdtext-json"),
      0);
  const std::string json = read_text(state_ / "skdtext-json.txt");
  EXPECT_NE(json.find("\"run\":{\"started\":\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"exit_status\":3,\"signal\":null,\"succeeded\":false}"), std::string::npos) << json;
  const std::string entries = log();
  EXPECT_EQ(entry_field(entries, 0, 138), date_text(due));
  EXPECT_EQ(entry_field(entries, 1, 2), dos_jobs + "\\SECOND");
  EXPECT_EQ(entry_field(entries, 1, 138), date_text(due));  // stamped with the moment it ran
  EXPECT_EQ(entry_field(entries, 2, 138), date_text(next_day));

  const std::string file = read_text(jobs / "E2E.SKD");
  ASSERT_EQ(file.size(), 450u);
  EXPECT_EQ(std::string(file.c_str() + 150 + 138), date_text(next_day));
  EXPECT_EQ(std::string(file.c_str() + 300 + 131), "C");

  // Line 0 waits again, for the same minute of the next day.
  const std::string handed = request();
  EXPECT_EQ(handed.substr(1, static_cast<uint8_t>(handed[0])), " VKCM " + dos_jobs + " E2E \x01");
  EXPECT_EQ(std::string(handed.c_str() + 320), "C:\\VELMAK\\COMMAND.COM");
  EXPECT_EQ(handed.substr(129, static_cast<uint8_t>(handed[128])), " /CFIRST");
  const uint32_t ticks = delay_ticks_of(handed);
  EXPECT_GT(ticks, 1440u * 1092 - 1100);
  EXPECT_LT(ticks, 1572780u + 2 * 1092);
}

TEST_F(EndToEndCycleTest, ABatchLineAndItsContinueLineRunAndTheScheduleWaitsForTheNextDay) {
  run_batch_then_continue_cycle(drive_ / "JOBS", "C:\\JOBS");
}

TEST_F(EndToEndCycleTest, TheCycleRunsInADirectoryWithABlankThroughADriveMappedOntoIt) {
  const fs::path my_docs = drive_ / "My Docs";
  more_variables_.push_back("VELMAK_DRIVE_D=" + my_docs.string());
  run_batch_then_continue_cycle(my_docs / "JOBS", "D:\\JOBS");
}

// Without the drive velmak ends at once, in every mode, says how to reach the
// directory, and neither works elsewhere nor writes anything.
TEST_F(EndToEndCycleTest, StartedInADirectoryDosCannotReachVelmakSaysHowToReachIt) {
  const fs::path velmak = drive_ / "VELMAK" / "VELMAK.EXE";
  fs::create_directories(drive_ / "DOCS");
  fs::create_directories(drive_ / "my jobs 8526");
  const struct Case {
    fs::path directory;
    std::string reason;
  } cases[] = {
      {drive_ / "my jobs 4038", "\"my jobs 4038\" and \"my jobs 8526\" would all go by the DOS name MYJ~ZO8C"},
      {drive_ / "docs", "\"docs\" stands beside \"DOCS\""},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"-S", "week"}, {"week"}}) {
      SCOPED_TRACE(c.directory.string() + (arguments.empty() ? "" : " " + arguments.back()));
      fs::create_directories(c.directory);
      fs::remove(state_ / "velmak.txt");
      std::vector<std::string> words{velmak.string()};
      words.insert(words.end(), arguments.begin(), arguments.end());
      EXPECT_EQ(run(words, c.directory, "velmak"), 1);
      const std::string said = read_text(state_ / "velmak.txt");
      EXPECT_NE(said.find(c.reason), std::string::npos) << said;
      EXPECT_NE(said.find("VELMAK_DRIVE_D=\"" + c.directory.string() + "\" makes it D:\\."), std::string::npos) << said;
      EXPECT_EQ(said.find('\x1b'), std::string::npos) << "no screen was drawn";
      EXPECT_FALSE(fs::exists(drive_ / "VELMAK" / "VELMAK.LOG"));
      EXPECT_FALSE(fs::exists(c.directory / "WEEK.SKD"));
    }
  }
}

// Block writes made to fail with EIO by strace: every one, or only the second,
// the request's own after the scheduler directory went in. The entry written
// before it is turned to Cancelled.
TEST_F(EndToEndTest, AFailedBlockWriteIsSaidEndsNonZeroAndLeavesNoWaitingEntry) {
  const fs::path strace = "/usr/bin/strace";
  if (!fs::exists(strace)) {
    GTEST_SKIP() << "needs " << strace;
  }
  const std::tm tomorrow = local_moment(std::time(nullptr) + 24 * 3600);
  std::string schedule = header_record("E2E     .SKD");
  schedule +=
      record_bytes(make_line({ProgramType::bat, "C:\\JOBS\\FIRST", time_text(tomorrow), date_text(tomorrow), "D"}));
  write_text(drive_ / "JOBS" / "E2E.SKD", schedule, fs::perms::owner_read | fs::perms::owner_write);
  start_kivo();
  const struct {
    const char* injection;
    const char* letters;  // the log's status letters afterwards
  } rows[] = {
      {"pwrite64:error=EIO", "C"}, {"pwrite64:error=EIO:when=2", "CC"},  // after the first row's entry
  };
  for (const auto& row : rows) {
    const std::string name = std::string("velmak-") + row.injection;
    const int status =
        run({strace.string(), "-f", "-qq", "-o", "/dev/null", "-e", "trace=pwrite64", "-e",
             std::string("inject=") + row.injection, (drive_ / "VELMAK" / "VELMAK.EXE").string(), "-S", "e2e"},
            drive_ / "JOBS", name);
    const std::string output = read_text(state_ / (name + ".txt"));
    EXPECT_EQ(status, 1) << row.injection << "\n" << output;
    EXPECT_NE(output.find("CANNOT WRITE TO THE RESIDENT'S BLOCK, SCHEDULE NOT STARTED"), std::string::npos)
        << row.injection << "\n"
        << output;
    EXPECT_EQ(status_letters(log()), row.letters) << row.injection;
    EXPECT_EQ(block()[3 + 384], 0) << row.injection;
  }
}

}  // namespace
