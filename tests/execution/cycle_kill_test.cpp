// Continuation mode killed at each of its writes, then started again with the
// same arguments, as the resident program does when no new request came: the
// schedule, the run log and the request handed over end up as one run leaves
// them, so no line is re-dated twice, skipped or handed over twice.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "execution/end_to_end_fixture.h"
#include "execution/engine_fixture.h"
#include "kivo/local_zone.h"

namespace fs = std::filesystem;

namespace {

const fs::path strace = "/usr/bin/strace";

// The syscalls by which continuation mode changes a file or the block.
const char* const writing_calls[] = {"write", "pwrite64", "fsync", "rename", "ftruncate", "unlink"};

struct State {
  std::string schedule, log, block;
};

class CycleKillTest : public EndToEndTest {
 protected:
  CycleKillTest() { real_kivo_ = false; }
  void SetUp() override {
    if (!fs::exists(strace)) {
      GTEST_SKIP() << "needs " << strace;
    }
    EndToEndTest::SetUp();
  }

  // The scheduler's clock on 06-15-27 at the local time of day, set again for
  // every program run, however long the runs before it took.
  void set_scheduler_clock(int hour, int minute, int second) {
    std::tm moment{};
    moment.tm_year = 127;
    moment.tm_mon = 5;
    moment.tm_mday = 15;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    moment.tm_isdst = -1;
    scheduler_moment_ = std::mktime(&moment);
  }
  int run_at_scheduler_moment(const std::vector<std::string>& words) {
    clock_offset_seconds_ = static_cast<long>(scheduler_moment_ - std::time(nullptr));
    return run(words, drive_ / "JOBS", "velmak");
  }
  State state(const std::string& base) const { return {schedule_file(base), log(), block()}; }
  void restore(const std::string& base, const State& saved) const {
    write_text(drive_ / "JOBS" / (base + ".SKD"), saved.schedule, fs::perms::owner_read | fs::perms::owner_write);
    write_text(drive_ / "VELMAK" / "VELMAK.LOG", saved.log, fs::perms::owner_read | fs::perms::owner_write);
    resident_.write(0, saved.block);
  }
  // The resident program started the waiting job: the request stays, no longer pending.
  void job_started() const { resident_.write(3 + 384, std::string(1, '\0')); }
  // Started at 9:59:50 for a line due at 10:00A, whose job has run until 10:00:20.
  void start_and_run_until_ten(const std::string& name) {
    set_scheduler_clock(9, 59, 50);
    ASSERT_EQ(run_at_scheduler_moment({(drive_ / "VELMAK" / "VELMAK.EXE").string(), "-S", name}), 0) << diagnostics();
    job_started();
    set_scheduler_clock(10, 0, 20);
  }
  // Continuation mode for the line, under strace when injection is given; its exit status.
  int continue_line(const std::string& base, char line_byte, const std::string& injection = "") {
    std::vector<std::string> words{(drive_ / "VELMAK" / "VELMAK.EXE").string(), "VKCM", "C:\\JOBS", base,
                                   std::string(1, line_byte)};
    if (!injection.empty()) {
      const std::string call = injection.substr(0, injection.find(':'));
      words.insert(words.begin(),
                   {strace.string(), "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e", "inject=" + injection});
    }
    return run_at_scheduler_moment(words);
  }
  // Kills continuation mode at every write in turn; after each kill that left no
  // request pending it runs again, and everything must end as after one whole run.
  void kill_at_every_write(const std::string& base, char line_byte) {
    const State before = state(base);
    ASSERT_EQ(continue_line(base, line_byte), 0) << diagnostics();
    const State whole = state(base);
    ASSERT_EQ(whole.block[3 + 384], 1) << "one whole run hands a request over";
    int kills = 0;
    for (const char* call : writing_calls) {
      for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(std::string(call) + " number " + std::to_string(n));
        restore(base, before);
        const std::string injection = std::string(call) + ":signal=KILL:when=" + std::to_string(n);
        if (continue_line(base, line_byte, injection) == 0) {
          EXPECT_EQ(state(base).schedule, whole.schedule);
          break;
        }
        ++kills;
        if (block()[3 + 384] == 0) {
          EXPECT_EQ(continue_line(base, line_byte), 0) << diagnostics();
        }
        const State after = state(base);
        EXPECT_EQ(after.schedule, whole.schedule);
        EXPECT_EQ(after.log, whole.log);
        // The request as one run hands it over; its wait may differ by the
        // seconds between the runs, many on a loaded machine under strace, but
        // a wait a minute (1092 ticks) off still fails.
        EXPECT_EQ(after.block.substr(3, 385), whole.block.substr(3, 385));
        EXPECT_NEAR(static_cast<double>(delay_ticks_of(after.block.substr(3, 390))),
                    static_cast<double>(delay_ticks_of(whole.block.substr(3, 390))), 20 * 18.2);
      }
    }
    EXPECT_GE(kills, 4) << "the log, the schedule and the block were each written";
  }

  time_t scheduler_moment_ = 0;
};

std::string relaunch_text(const std::string& block) { return block.substr(4, static_cast<uint8_t>(block[3])); }

TEST_F(CycleKillTest, ASortThatMovesTheFinishedLine) {
  write_schedule("TWO", {{ProgramType::com, "C:\\JOBS\\A", "10:00A", "06-15-27", "D"},
                         {ProgramType::com, "C:\\JOBS\\B", "11:00A", "06-15-27", "D"}});
  start_and_run_until_ten("two");
  kill_at_every_write("TWO", '\x01');
  // B, now line 0 of the file, waits for today; A for tomorrow.
  EXPECT_EQ(relaunch_text(block()), " VKCM C:\\JOBS TWO \x01");
  EXPECT_EQ(std::string(block().c_str() + 3 + 320), "B.COM");
  EXPECT_EQ(status_letters(log()), "FW");
  const std::string file = schedule_file("TWO");
  EXPECT_EQ(std::string(file.c_str() + 150 + 138), "06-15-27");
  EXPECT_EQ(std::string(file.c_str() + 300 + 2), "C:\\JOBS\\A");
  EXPECT_EQ(std::string(file.c_str() + 300 + 138), "06-16-27");
}

TEST_F(CycleKillTest, AStartMissedWhileTheJobRanGoesAtOnceAndOnce) {
  write_schedule("MISS", {{ProgramType::com, "C:\\JOBS\\A", "10:00A", "06-15-27", "D"},
                          {ProgramType::com, "C:\\JOBS\\B", "10:00A", "06-15-27", ""}});
  start_and_run_until_ten("miss");
  kill_at_every_write("MISS", '\x01');
  EXPECT_EQ(std::string(block().c_str() + 3 + 320), "B.COM");
  EXPECT_EQ(delay_ticks_of(block().substr(3, 390)), 1u);
  EXPECT_EQ(status_letters(log()), "FW");
}

TEST_F(CycleKillTest, ADailyLineAloneAndALineWithAContinueLine) {
  write_schedule("ONE", {{ProgramType::com, "C:\\JOBS\\A", "10:00A", "06-15-27", "D"}});
  write_schedule("PAIR", {{ProgramType::com, "C:\\JOBS\\A", "10:00A", "06-15-27", "D"},
                          {ProgramType::com, "C:\\JOBS\\C", "C", "", ""}});
  start_and_run_until_ten("one");
  kill_at_every_write("ONE", '\x01');
  EXPECT_EQ(std::string(schedule_file("ONE").c_str() + 150 + 138), "06-16-27");
  EXPECT_EQ(status_letters(log()), "FW");

  start_and_run_until_ten("pair");
  kill_at_every_write("PAIR", '\x01');
  // The continue line goes at once.
  EXPECT_EQ(relaunch_text(block()), " VKCM C:\\JOBS PAIR \x02");
  EXPECT_EQ(delay_ticks_of(block().substr(3, 390)), 1u);
  EXPECT_EQ(status_letters(log()), "FCFW");

  // After the continue line: A waits for tomorrow.
  job_started();
  set_scheduler_clock(10, 0, 30);
  kill_at_every_write("PAIR", '\x02');
  EXPECT_EQ(relaunch_text(block()), " VKCM C:\\JOBS PAIR \x01");
  EXPECT_EQ(status_letters(log()), "FCFFW");
  EXPECT_EQ(schedule_file("PAIR")[300 + 1], 2);  // the continue line has run
}

// The hour the clock shows twice, with the due moment KIVO keeps for the job
// that ran: at 1:00:20 EST, after a job that began at 1:59 EDT, the daily line
// is re-dated once and the line whose 1:59 passed while it ran goes at once.
TEST_F(CycleKillTest, AfterTheAutumnChangeByTheMomentKivoKept) {
  const LocalZone zone{"America/New_York"};
  write_schedule("AUTUMN", {{ProgramType::com, "C:\\JOBS\\A", " 1:59A", "11-07-27", "D"},
                            {ProgramType::com, "C:\\JOBS\\B", " 1:59A", "11-07-27", ""}});
  scheduler_moment_ = static_cast<time_t>(utc_seconds("2027-11-07 05:58:50"));
  ASSERT_EQ(run_at_scheduler_moment({(drive_ / "VELMAK" / "VELMAK.EXE").string(), "-S", "autumn"}), 0) << diagnostics();
  const std::string ticks = block().substr(3 + 385, 4);
  std::string due_ms;
  for (int i = 0; i < 8; ++i) {
    due_ms += static_cast<char>((utc_seconds("2027-11-07 05:59:00") * 1000 >> (8 * i)) & 0xFF);
  }
  resident_.write(498, "\x01" + due_ms + ticks);
  job_started();
  scheduler_moment_ = static_cast<time_t>(utc_seconds("2027-11-07 06:00:20"));
  kill_at_every_write("AUTUMN", '\x01');
  EXPECT_EQ(std::string(block().c_str() + 3 + 320), "B.COM");
  EXPECT_EQ(delay_ticks_of(block().substr(3, 390)), 1u);
  EXPECT_EQ(status_letters(log()), "FW");
  const std::string file = schedule_file("AUTUMN");
  EXPECT_EQ(std::string(file.c_str() + 150 + 2), "C:\\JOBS\\B");
  EXPECT_EQ(std::string(file.c_str() + 300 + 138), "11-08-27");
}

}  // namespace
