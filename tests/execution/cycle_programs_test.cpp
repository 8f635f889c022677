// Cycles that only the real programs together show: a job that runs past
// midnight, and a second schedule started while a job of the first runs.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

#include "execution/end_to_end_fixture.h"
#include "execution/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

class CycleProgramsTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    write_job("SECOND.COM", "echo second >> order.txt\n");
  }
  std::string order() const { return read_text(drive_ / "JOBS" / "order.txt"); }
  std::string relaunch_text() const {
    const std::string handed = request();
    return handed.substr(1, static_cast<uint8_t>(handed[0]));
  }
};

TEST_F(CycleProgramsTest, ALineDueWhileTheJobBeforeItRanPastMidnightRunsAtOnce) {
  set_clock_to(86400 - 63);  // 11:58:57P
  keep_clock_in_file();
  const std::tm evening = scheduler_moment(10);
  const std::tm midnight = scheduler_moment(70);
  const std::tm next_evening = scheduler_moment(10 + 86400);
  write_schedule("NIGHT", {{ProgramType::com, "C:\\JOBS\\LONG", time_text(evening), date_text(evening), "D"},
                           {ProgramType::com, "C:\\JOBS\\SECOND", time_text(midnight), date_text(midnight), ""}});
  ASSERT_EQ(time_text(evening), "11:59P");

  start_kivo();
  // LONG takes 62 s on the scheduler's clock, which it moves on rather than waits out.
  write_job("LONG.COM", clock_step_script(62) + "echo long >> order.txt\n");
  ASSERT_EQ(start_schedule("night"), 0);
  ASSERT_TRUE(comes_true([&] { return status_letters(log()) == "FFW" && pending(); }, 5000)) << diagnostics();

  EXPECT_EQ(order(), "long\nsecond\n");
  const std::string entries = log();
  // SECOND went at once when LONG ended, logged with that moment.
  EXPECT_EQ(entry_field(entries, 1, 2), "C:\\JOBS\\SECOND");
  EXPECT_EQ(entry_field(entries, 1, 131), " 0:00A");
  EXPECT_EQ(entry_field(entries, 1, 138), date_text(midnight));
  // The daily line waits for the next evening.
  EXPECT_EQ(entry_field(entries, 2, 2), "C:\\JOBS\\LONG");
  EXPECT_EQ(entry_field(entries, 2, 138), date_text(next_evening));
  EXPECT_EQ(relaunch_text(), " VKCM C:\\JOBS NIGHT \x01");
  EXPECT_GT(delay_ticks_of(request()), 1437u * 1092);
  EXPECT_LE(delay_ticks_of(request()), 1439u * 1092);
  const std::string file = schedule_file("NIGHT");
  ASSERT_EQ(file.size(), 450u);
  EXPECT_EQ(std::string(file.c_str() + 150 + 2), "C:\\JOBS\\LONG");
  EXPECT_EQ(std::string(file.c_str() + 150 + 138), date_text(next_evening));
  EXPECT_EQ(file[300 + 1], 2);  // SECOND has run
}

TEST_F(CycleProgramsTest, AScheduleStartedWhileAJobOfAnotherRunsWaitsAndRuns) {
  const time_t now = std::time(nullptr);
  clock_offset_seconds_ = ((55 - now % 60) + 60) % 60;
  keep_clock_in_file();
  const std::tm due = local_moment(now + clock_offset_seconds_ + 60);
  const std::tm minute_later = local_moment(now + clock_offset_seconds_ + 120);
  write_job("SLOW.COM", "sleep 4\necho slow >> order.txt\n");
  write_schedule("FIRST", {{ProgramType::com, "C:\\JOBS\\SLOW", time_text(due), date_text(due), "D"}});
  write_schedule("OTHER",
                 {{ProgramType::com, "C:\\JOBS\\SECOND", time_text(minute_later), date_text(minute_later), ""}});
  const std::string first_file = schedule_file("FIRST");
  start_kivo();

  // OTHER waits; FIRST replaces it, so its entry is cancelled.
  ASSERT_EQ(start_schedule("other"), 0);
  ASSERT_EQ(start_schedule("first"), 0);
  EXPECT_EQ(status_letters(log()), "CW");
  // While SLOW runs, OTHER is started again: FIRST's entry has finished.
  ASSERT_TRUE(comes_true([&] { return !pending(); }, 500)) << diagnostics();
  ASSERT_EQ(start_schedule("other"), 0);
  EXPECT_EQ(status_letters(log()), "CFW");

  // FIRST's continuation leaves OTHER's request and entry alone and says why, in
  // the log under its own name.
  const auto first_ended = [&] {
    return std::regex_search(
        read_text(state_ / "kivo.log"),
        std::regex{R"([+-]\d\d:\d\d velmak \d+: ANOTHER SCHEDULE WAS STARTED, THIS ONE ENDS HERE)"});
  };
  ASSERT_TRUE(comes_true(first_ended, 500)) << diagnostics();
  EXPECT_EQ(order(), "slow\n");
  EXPECT_EQ(status_letters(log()), "CFW");
  EXPECT_TRUE(pending());
  EXPECT_EQ(relaunch_text(), " VKCM C:\\JOBS OTHER \x01");
  EXPECT_EQ(schedule_file("FIRST"), first_file);

  // OTHER runs at its minute, which the clock is moved on to within a second of;
  // a single line that does not repeat ends its cycle.
  const std::tm before_step = scheduler_moment(0);
  ASSERT_EQ(before_step.tm_min, due.tm_min) << "the test ran late";
  step_clock(59 - before_step.tm_sec);
  EXPECT_EQ(status_letters(log()), "CFW");
  ASSERT_TRUE(comes_true([&] { return status_letters(log()) == "CFF"; }, 250)) << diagnostics();
  EXPECT_EQ(order(), "slow\nsecond\n");
  EXPECT_FALSE(pending());
}

}  // namespace
