// The real kivo and command programs, with the scheduler program's part played
// on the block file.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "kivo/rules/resident_state.h"
#include "kivo_fixture.h"
#include "local_zone.h"

namespace {

using std::chrono::milliseconds;
using std::this_thread::sleep_for;

// Generous for a loaded machine, yet short of a second: a start in the wrong
// minute or seconds late still fails. bench/kivo_start_latency
// measures the real lateness.
constexpr int64_t late_ms = 1500;

const std::string velmak_done = "JOBS/out.txt";

TEST_F(KivoProgramTest, RunsTheBatchLineThenVelmakWithTheLineByteIntact) {
  start_foreground();
  for (const uint8_t line_byte : {uint8_t{9}, uint8_t{10}, uint8_t{1}}) {
    std::filesystem::remove(drive_ / velmak_done);
    const int64_t handed_over_ms = real_now_ms();
    hand_over(batch_request(line_byte, 2));
    ASSERT_TRUE(wait_until([&] { return velmak_ran(); }, 3000)) << "line byte " << int{line_byte} << "\n" << log_text();

    EXPECT_EQ(drive_file(velmak_done), "ran one two\nvelmak\n") << int{line_byte};
    EXPECT_EQ(recorded_arguments(drive_file("VELMAK/args.txt")),
              (std::vector<std::string>{hex("VKCM"), hex("C:\\JOBS"), hex("NIGHTLY"),
                                        hex(std::string(1, static_cast<char>(line_byte)))}))
        << int{line_byte};
    const int64_t started_ms = recorded_starts(drive_file("JOBS/started.txt")).back();
    EXPECT_GE(started_ms, handed_over_ms + 100) << "two ticks are 110 ms";
    EXPECT_LE(started_ms, handed_over_ms + 110 + late_ms);
    EXPECT_EQ(block()[block_offset::pending], 0);
  }
  ASSERT_TRUE(log_shows("ended C:\\VELMAK\\VELMAK.EXE VKCM C:\\JOBS NIGHTLY \\x01, exit status 0"));
  const std::string log = log_text();
  EXPECT_NE(log.find("started C:\\VELMAK\\COMMAND.COM /CAPPEND one two (pid "), std::string::npos) << log;
  EXPECT_NE(log.find("job 1: ended C:\\VELMAK\\COMMAND.COM /CAPPEND one two, exit status 3, ran "), std::string::npos)
      << log;
  EXPECT_NE(log.find("job 1: batch says hello\n"), std::string::npos) << log;
  EXPECT_NE(log.find("VELMAK.EXE VKCM C:\\JOBS NIGHTLY \\x09"), std::string::npos) << log;
}

TEST_F(KivoProgramTest, ClearingThePendingFlagCancelsTheRun) {
  start_foreground();
  hand_over(batch_request(1, 20));
  ASSERT_TRUE(log_shows("request C:\\VELMAK\\COMMAND.COM /CAPPEND one two (20 ticks)")) << log_text();
  clear_pending();
  ASSERT_TRUE(log_shows("request cancelled")) << log_text();
  sleep_for(milliseconds(1500));
  EXPECT_FALSE(drive_has(velmak_done)) << log_text();
  EXPECT_FALSE(drive_has("VELMAK/args.txt"));
}

TEST_F(KivoProgramTest, RefusesADamagedRequestAndGoesOn) {
  start_foreground();
  BlockBytes damaged{};
  put_request(damaged, batch_request(1, 1));
  std::memset(damaged.data() + block_offset::program_dir, 'X', path_field_size);
  hand_over_image(damaged);
  ASSERT_TRUE(log_shows("refused the waiting request: the program directory")) << log_text();
  EXPECT_TRUE(wait_until([&] { return block()[block_offset::pending] == 0; }, 1000));

  hand_over(batch_request(2, 1));
  EXPECT_TRUE(wait_until([&] { return velmak_ran(); }, 3000)) << log_text();
}

TEST_F(KivoProgramTest, AProgramThatCannotStartCountsAsEnded) {
  start_foreground();
  RequestParts missing = batch_request(4, 1);
  missing.program_path = "NOPE.EXE";
  hand_over(missing);
  ASSERT_TRUE(log_shows("job 1: FAILED to start C:\\JOBS\\NOPE.EXE /CAPPEND one two: ")) << log_text();
  EXPECT_TRUE(wait_until([&] { return velmak_ran(); }, 3000)) << log_text();
  EXPECT_EQ(drive_file(velmak_done), "velmak\n");
}

TEST_F(KivoProgramTest, StartsAtSecondZeroOfTheMinuteOnTheShiftedClock) {
  // Shift the clock so that the hand-over falls at second 57 or 58.
  const int64_t real_seconds = real_now_ms() / 1000;
  const int64_t offset_seconds = (57 - real_seconds % 60 + 60) % 60;
  start_foreground(offset_seconds);
  const int64_t shifted_ms = real_now_ms() + offset_seconds * 1000;
  const int second = static_cast<int>(shifted_ms / 1000 % 60);
  const int64_t due_real_ms = (shifted_ms / 60000 + 1) * 60000 - offset_seconds * 1000;
  hand_over(batch_request(1, scheduler_delay(0, 1, second)));

  ASSERT_TRUE(wait_until([&] { return velmak_ran(); }, 6000)) << log_text();
  const int64_t started_ms = recorded_starts(drive_file("JOBS/started.txt")).back();
  EXPECT_GE(started_ms, due_real_ms);
  EXPECT_LE(started_ms, due_real_ms + late_ms);
}

TEST_F(KivoProgramTest, StartsAtTheMinuteMeantWhenTheClockIsPutBackOrForward) {
  const struct {
    const char* zone;
    const char* start_utc;  // second 0 of the minute after the hand-over
    const char* what;
  } rows[] = {
      {"America/New_York", "2027-11-07 06:30:00", "1:29:57A EST, the second pass, for 1:30A"},
      {"Europe/Berlin", "2027-10-31 01:30:00", "2:29:57 CET, the second pass, for 2:30"},
      {"America/New_York", "2027-03-14 07:00:00", "1:59:57A EST for 2:00A, which the clock skips"},
      {"Europe/Berlin", "2027-03-28 01:00:00", "1:59:57 CET for 2:00, which the clock skips"},
  };
  for (const auto& row : rows) {
    LocalZone zone{row.zone};
    std::filesystem::remove(drive_ / velmak_done);
    std::filesystem::remove(drive_ / "JOBS/started.txt");
    std::filesystem::remove(state_ / "kivo.log");
    // Three seconds before the start on kivo's clock.
    const int64_t start_seconds = utc_seconds(row.start_utc);
    const int64_t offset_seconds = start_seconds - 3 - real_now_ms() / 1000;
    start_foreground(offset_seconds);
    const int64_t shifted_ms = real_now_ms() + offset_seconds * 1000;
    ASSERT_LT(shifted_ms, start_seconds * 1000) << row.what;
    hand_over(batch_request(1, scheduler_delay(0, 1, static_cast<int>(shifted_ms / 1000 % 60))));

    ASSERT_TRUE(wait_until([&] { return velmak_ran(); }, 10000)) << row.what << "\n" << log_text();
    const int64_t due_real_ms = (start_seconds - offset_seconds) * 1000;
    const std::vector<int64_t> starts = recorded_starts(drive_file("JOBS/started.txt"));
    ASSERT_EQ(starts.size(), 1u) << row.what << "\n" << log_text();
    EXPECT_GE(starts[0], due_real_ms) << row.what << "\n" << log_text();
    EXPECT_LE(starts[0], due_real_ms + late_ms) << row.what;
    // Unloaded before it has taken VELMAK.EXE's end (its relay logs the end
    // line a moment before), the next load would run it again.
    ASSERT_TRUE(log_shows("ended C:\\VELMAK\\VELMAK.EXE")) << row.what << "\n" << log_text();
    ASSERT_TRUE(wait_until([&] { return block()[state_offset::run_phase] == 0; }, 5000)) << row.what;
    EXPECT_EQ(stop_foreground(), 0);
  }
}

TEST_F(KivoProgramTest, AWaitingRequestSurvivesAnUnloadAndALoad) {
  start_foreground();
  const int64_t handed_over_ms = real_now_ms();
  hand_over(batch_request(1, 40));  // 2.2 s
  ASSERT_TRUE(log_shows("(40 ticks), due")) << log_text();
  std::string output;
  ASSERT_EQ(run_kivo("-u", output), 0) << output;
  EXPECT_EQ(output, "KIVO unloaded\n");
  EXPECT_EQ(stop_foreground(), 0);
  EXPECT_EQ(block()[block_offset::pending], 1);

  sleep_for(milliseconds(500));
  start_foreground();
  ASSERT_TRUE(wait_until([&] { return velmak_ran(); }, 5000)) << log_text();
  EXPECT_NE(log_text().find("took up the waiting request"), std::string::npos) << log_text();
  const int64_t started_ms = recorded_starts(drive_file("JOBS/started.txt")).back();
  EXPECT_GE(started_ms, handed_over_ms + 2150);
  EXPECT_LE(started_ms, handed_over_ms + 2200 + late_ms);
}

TEST_F(KivoProgramTest, AStartThatFellDueWhileUnloadedRunsOnReturn) {
  start_foreground();
  hand_over(batch_request(1, 10));
  ASSERT_TRUE(log_shows("(10 ticks), due")) << log_text();
  EXPECT_EQ(stop_foreground(), 0);
  sleep_for(milliseconds(1000));
  EXPECT_FALSE(drive_has(velmak_done));

  const int64_t loaded_ms = real_now_ms();
  start_foreground();
  ASSERT_TRUE(wait_until([&] { return velmak_ran(); }, 3000)) << log_text();
  EXPECT_LE(recorded_starts(drive_file("JOBS/started.txt")).back(), loaded_ms + late_ms + 200);
}

TEST_F(KivoProgramTest, UnloadsWhenItsBlockFileIsRemoved) {
  start_foreground();
  std::filesystem::remove(state_ / "resident.block");
  // Left running, it would hold a lock on a file the scheduler can no longer find.
  ASSERT_TRUE(log_shows("was removed; unloading")) << log_text();
  EXPECT_EQ(stop_foreground(), 1);
}

TEST_F(KivoProgramTest, LoadsOnceAndUnloads) {
  std::string output;
  ASSERT_EQ(run_kivo("", output), 0) << output;
  EXPECT_EQ(output.rfind("KIVO is resident (pid ", 0), 0u) << output;
  // Back from the load, the scheduler program finds it at once.
  EXPECT_TRUE(resident_found());

  EXPECT_EQ(run_kivo("", output), 0);
  EXPECT_EQ(output, "KIVO is already resident\n");
  EXPECT_EQ(run_kivo("-f", output), 3);
  EXPECT_EQ(output, "KIVO is already resident\n");

  EXPECT_EQ(run_kivo("-u", output), 0);
  EXPECT_EQ(output, "KIVO unloaded\n");
  EXPECT_FALSE(resident_found());
  EXPECT_EQ(run_kivo("-u", output), 1);
  EXPECT_EQ(output, "KIVO is not resident\n");
}

TEST_F(KivoProgramTest, RefusesABlockFileOthersMayWrite) {
  std::filesystem::create_directories(state_);
  std::filesystem::permissions(state_, std::filesystem::perms::owner_all);
  { std::ofstream{state_ / "resident.block"} << ""; }
  std::filesystem::permissions(state_ / "resident.block", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write |
                                                              std::filesystem::perms::others_write);
  std::string output;
  EXPECT_EQ(run_kivo("-f", output), 1);
  EXPECT_NE(output.find("may be written by other users"), std::string::npos) << output;
}

TEST_F(KivoProgramTest, SetsABlockFileOthersMayReadBackToOwnerOnly) {
  namespace fs = std::filesystem;
  const fs::path block_file = state_ / "resident.block";
  const struct {
    const char* what;
    bool while_resident;
    fs::perms mode;
    const char* logged;
  } rows[] = {
      {"readable by all at the load", false, fs::perms(0644),
       "had mode 0644, open to other users; set it back to 0600"},
      {"readable by the group at the load", false, fs::perms(0640), "had mode 0640"},
      {"made readable while resident", true, fs::perms(0604), "had mode 0604"},
      {"made writable while resident", true, fs::perms(0666), "had mode 0666"},
  };
  start_foreground();
  EXPECT_EQ(stop_foreground(), 0);
  for (const auto& row : rows) {
    if (row.while_resident) {
      start_foreground();
      fs::permissions(block_file, row.mode);
    } else {
      fs::permissions(block_file, row.mode);
      start_foreground();
    }
    ASSERT_TRUE(log_shows(row.logged)) << row.what << "\n" << log_text();
    EXPECT_EQ(fs::status(block_file).permissions(), fs::perms(0600)) << row.what;
    EXPECT_EQ(stop_foreground(), 0) << row.what;
  }
}

TEST_F(KivoProgramTest, AnswersUsageAndUnknownOptions) {
  std::string output;
  EXPECT_EQ(run_kivo("-h", output), 0);
  EXPECT_EQ(output.rfind("Usage: kivo [-f | -u | -s [--json] | --history [--json] [--tail N] | -h | -V]\n", 0), 0u)
      << output;
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{{"-x"},
                                                                                     {"--history", "--tail"},
                                                                                     {"--history", "--tail", "x"},
                                                                                     {"--history", "--tail", "-1"},
                                                                                     {"--history", "--json", "--json"},
                                                                                     {"--history", "extra"}}) {
    EXPECT_EQ(run_kivo(wrong, output), 2) << wrong.back();
    EXPECT_EQ(output.rfind("Usage: kivo", 0), 0u) << output;
  }
}

}  // namespace
