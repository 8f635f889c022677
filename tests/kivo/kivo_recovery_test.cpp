// Kills of the resident and of continuation mode, with the real kivo: the
// cycle goes on, and no job runs twice.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kivo/rules/resident_state.h"
#include "kivo_fixture.h"

namespace {

using std::chrono::milliseconds;
using std::this_thread::sleep_for;

const std::string out_file = "JOBS/out.txt";

// A job and a continuation stand-in that each take a second, saying when they
// begin and end.
constexpr const char* slow_batch =
    "echo job begins >> out.txt\n"
    "sleep 1\n"
    "echo job ends >> out.txt\n";
constexpr const char* slow_velmak =
    "#!/bin/sh\n"
    "echo velmak begins >> ../JOBS/out.txt\n"
    "sleep 1\n"
    "echo velmak ends >> ../JOBS/out.txt\n";

RequestParts slow_request() {
  return {relaunch_text("C:\\JOBS", "NIGHTLY", 1), " /CSLOW", "C:\\JOBS", "C:\\VELMAK\\COMMAND.COM", 1, "C:\\VELMAK"};
}

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

struct KillCase {
  const char* name;
  const char* killed_during;  // the out.txt line after which kivo is killed
  bool load_while_running;    // load again before that program has ended
  const char* out;            // what ran, in order
  const char* log;            // what the new resident says
};

void PrintTo(const KillCase& row, std::ostream* out) { *out << row.name; }

class KivoKillTest : public KivoProgramTest, public testing::WithParamInterface<KillCase> {};

TEST_P(KivoKillTest, TheNextResidentFollowsUpWhatWasRunning) {
  const KillCase& row = GetParam();
  write_drive_file("JOBS/SLOW.BAT", slow_batch, false);
  write_drive_file("VELMAK/VELMAK.EXE", slow_velmak, true);
  start_foreground();
  hand_over(slow_request());
  const std::string begins = std::string(row.killed_during) + " begins\n";
  ASSERT_TRUE(wait_until([&] { return drive_file(out_file).find(begins) != std::string::npos; }, 3000)) << log_text();
  kill_foreground();
  if (!row.load_while_running) {
    const std::string ends = std::string(row.killed_during) + " ends\n";
    ASSERT_TRUE(wait_until([&] { return drive_file(out_file).find(ends) != std::string::npos; }, 3000));
  }

  start_foreground();
  const int velmak_runs = count_of(row.out, "velmak ends");
  ASSERT_TRUE(wait_until([&] { return count_of(drive_file(out_file), "velmak ends") == velmak_runs; }, 8000))
      << drive_file(out_file) << log_text();
  // Nothing more follows.
  sleep_for(milliseconds(1500));
  EXPECT_EQ(drive_file(out_file), row.out) << log_text();
  EXPECT_NE(log_text().find(row.log), std::string::npos) << log_text();
  EXPECT_EQ(log_text().find("is still running; waiting for its end") != std::string::npos, row.load_while_running)
      << log_text();
  EXPECT_EQ(log_text().find("killed by signal"), std::string::npos) << log_text();
  EXPECT_EQ(block()[state_offset::run_phase], 0);
}

constexpr const char* job_then_velmak = "job begins\njob ends\nvelmak begins\nvelmak ends\n";
constexpr const char* velmak_twice = "job begins\njob ends\nvelmak begins\nvelmak ends\nvelmak begins\nvelmak ends\n";

constexpr const char* followed = ") has ended; its relaunch follows";
constexpr const char* repeated =
    "had not finished when the resident before ended and no request came; running it again";

INSTANTIATE_TEST_SUITE_P(Kills, KivoKillTest,
                         testing::Values(KillCase{"JobStillRunning", "job", true, job_then_velmak, followed},
                                         KillCase{"JobEnded", "job", false, job_then_velmak, followed},
                                         KillCase{"VelmakStillRunning", "velmak", true, velmak_twice, repeated},
                                         KillCase{"VelmakEnded", "velmak", false, velmak_twice, repeated}),
                         [](const testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// A continuation stand-in that counts its runs: on run hands_over_on_run it
// hands NEXT.REQ over (one write into the block, as copy_request does); on the
// runs up to kills it kills itself; otherwise it exits with exit_status.
std::string counting_velmak(int kills, int hands_over_on_run, int exit_status) {
  return "#!/bin/sh\n"
         "echo velmak >> ../JOBS/out.txt\n"
         "n=$(grep -c velmak ../JOBS/out.txt)\n"
         "if [ \"$n\" -eq " +
         std::to_string(hands_over_on_run) +
         " ]; then dd if=../JOBS/NEXT.REQ of=\"$VELMAK_STATE_DIR/resident.block\" bs=1 seek=3 conv=notrunc "
         "status=none; fi\n"
         "if [ \"$n\" -le " +
         std::to_string(kills) + " ]; then kill -9 $$; fi\n" + "exit " + std::to_string(exit_status) + "\n";
}

TEST_F(KivoProgramTest, ContinuationKilledBeforeItHandedOverRunsAgainBoundedly) {
  BlockBytes next{};
  put_request(next, batch_request(2, 1));
  write_drive_file(
      "JOBS/NEXT.REQ",
      std::string(next.begin() + block_offset::request, next.begin() + block_offset::request + exec_request_size),
      false);
  const struct {
    const char* what;
    int kills;
    int hands_over_on_run;
    int exit_status;
    int retries;
    const char* out;
    const char* log;  // the last thing the resident says about it
  } rows[] = {
      {"killed once", 1, 0, 0, 1, "ran one two\nvelmak\nvelmak\n", "no request came; running it again (retry 1 of 2)"},
      {"killed every time", 9, 0, 0, 2, "ran one two\nvelmak\nvelmak\nvelmak\n",
       "no request came; gave up after 3 runs: the schedule stops here"},
      {"a failing exit ends the cycle", 0, 0, 5, 0, "ran one two\nvelmak\n",
       "VELMAK.EXE VKCM C:\\JOBS NIGHTLY \\x01, exit status 5"},
      {"killed after it handed over", 1, 1, 0, 0, "ran one two\nvelmak\nran one two\nvelmak\n",
       "VELMAK.EXE VKCM C:\\JOBS NIGHTLY \\x02, exit status 0"},
  };
  start_foreground();
  for (const auto& row : rows) {
    std::filesystem::remove(drive_ / out_file);
    write_drive_file("VELMAK/VELMAK.EXE", counting_velmak(row.kills, row.hands_over_on_run, row.exit_status), true);
    const size_t log_start = log_text().size();
    hand_over(batch_request(1, 1));
    ASSERT_TRUE(log_shows(row.log, 6000)) << row.what << "\n" << log_text().substr(log_start);
    sleep_for(milliseconds(800));
    const std::string log = log_text().substr(log_start);
    EXPECT_EQ(drive_file(out_file), row.out) << row.what << "\n" << log;
    EXPECT_EQ(count_of(log, "running it again"), row.retries) << row.what << "\n" << log;
    EXPECT_EQ(block()[state_offset::run_phase], 0) << row.what;
  }
}

}  // namespace
