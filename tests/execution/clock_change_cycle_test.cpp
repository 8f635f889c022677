// Whole cycles with kivo and real jobs across the autumn change, where the
// local clock shows an hour (or half an hour) twice, and at the end of the
// years a schedule can hold: each job runs once, and the schedule, the run log
// and the block say so afterwards.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "execution/end_to_end_fixture.h"
#include "kivo/local_zone.h"

namespace {

// 20 ms a try.
constexpr int five_seconds = 250;

class ClockChangeCycleTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    write_job("SHORT.COM", "echo short >> order.txt\n");
  }
  // The scheduler's clock (kivo's and velmak's) shows this UTC moment now, kept
  // in the configuration file so that a job can move it on.
  void place_clock_at(const char* utc) {
    clock_offset_seconds_ = static_cast<long>(utc_seconds(utc) - std::time(nullptr));
    keep_clock_in_file();
  }
  // kivo, and LONG.COM, which takes 61 s on the scheduler's clock: it moves
  // the clock on rather than waits them out, across the change.
  void start_kivo_and_long_job() {
    start_kivo();
    write_job("LONG.COM", clock_step_script(61) + "echo long >> order.txt\n");
  }
  std::string order() const { return read_text(drive_ / "JOBS" / "order.txt"); }
  // The line of the stored schedule that runs the command, as stored.
  std::string stored_line(const std::string& base, const std::string& command) const {
    const std::string file = schedule_file(base);
    for (size_t offset = 150; offset + 150 <= file.size(); offset += 150) {
      if (std::string(file.c_str() + offset + 2) == command) {
        return file.substr(offset, 150);
      }
    }
    return {};
  }
  // When kivo holds the waiting request due, in UTC.
  std::string kivo_due() const {
    const std::string bytes = block();
    if (bytes.size() < 494 || bytes[485] != 1) {
      return "none";
    }
    int64_t ms = 0;
    for (int i = 7; i >= 0; --i) {
      ms = (ms << 8) | static_cast<uint8_t>(bytes[486 + i]);
    }
    return utc_text(ms / 1000);
  }
  // Waits for the log's letters and a waiting request, then a little longer,
  // so that a job handed over again at once would show.
  bool settles_at(const std::string& letters) const {
    const bool came = comes_true([&] { return status_letters(log()) == letters && pending(); }, five_seconds);
    return came && !comes_true([&] { return status_letters(log()) != letters; }, 100);
  }
};

constexpr size_t start_time_at = 131;
constexpr size_t start_date_at = 138;

TEST_F(ClockChangeCycleTest, ADailyLineWhoseJobOutlastsTheAutumnChangeRunsOnceThatDay) {
  const struct {
    const char* zone;
    const char* clock_utc;  // three seconds before the line, in the first pass of the hour
    const char* time;
    const char* date;
    const char* next_date;
    const char* next_due_utc;
  } rows[] = {
      {"America/New_York", "2027-11-07 05:58:57", " 1:59A", "11-07-27", "11-08-27", "2027-11-08 06:59:00"},
      {"Australia/Lord_Howe", "2027-04-03 14:58:57", " 1:59A", "04-04-27", "04-05-27", "2027-04-04 15:29:00"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.zone);
    LocalZone zone{row.zone};
    std::filesystem::remove(drive_ / "JOBS" / "order.txt");
    std::filesystem::remove(drive_ / "VELMAK" / "VELMAK.LOG");
    place_clock_at(row.clock_utc);
    write_schedule("NIGHT", {{ProgramType::com, "C:\\JOBS\\LONG", row.time, row.date, "D"}});
    start_kivo_and_long_job();
    ASSERT_EQ(start_schedule("night"), 0) << diagnostics();

    ASSERT_TRUE(settles_at("FW")) << diagnostics();
    EXPECT_EQ(order(), "long\n");
    const std::string entries = log();
    EXPECT_EQ(entry_field(entries, 1, start_time_at), row.time);
    EXPECT_EQ(entry_field(entries, 1, start_date_at), row.next_date);
    EXPECT_EQ(std::string(stored_line("NIGHT", "C:\\JOBS\\LONG").c_str() + start_date_at), row.next_date);
    EXPECT_EQ(kivo_due(), row.next_due_utc);
    TearDown();
    kivo_pid_ = -1;
  }
}

TEST_F(ClockChangeCycleTest, AOnceLineWhoseJobOutlastsTheChangeRunsOnceAndTheNextLineWaits) {
  LocalZone zone{"Europe/Berlin"};
  place_clock_at("2027-10-31 00:58:57");  // 2:58:57 CEST; at 3:00 CEST the clock shows 2:00 CET
  write_schedule("AUTUMN", {{ProgramType::com, "C:\\JOBS\\LONG", " 2:59A", "10-31-27", ""},
                            {ProgramType::com, "C:\\JOBS\\SHORT", "11:00P", "10-31-27", "D"}});
  start_kivo_and_long_job();
  ASSERT_EQ(start_schedule("autumn"), 0) << diagnostics();

  ASSERT_TRUE(settles_at("FW")) << diagnostics();
  EXPECT_EQ(order(), "long\n");
  EXPECT_EQ(entry_field(log(), 1, 2), "C:\\JOBS\\SHORT");
  EXPECT_EQ(stored_line("AUTUMN", "C:\\JOBS\\LONG")[1], 2);  // has run
  EXPECT_EQ(kivo_due(), "2027-10-31 22:00:00");
}

TEST_F(ClockChangeCycleTest, TheLineAfterAJobThatOutlastsTheChangeRunsWhenItEnds) {
  LocalZone zone{"America/New_York"};
  place_clock_at("2027-11-07 05:58:57");
  write_schedule("PAIR", {{ProgramType::com, "C:\\JOBS\\LONG", " 1:59A", "11-07-27", "D"},
                          {ProgramType::com, "C:\\JOBS\\SHORT", " 1:59A", "11-07-27", ""}});
  start_kivo_and_long_job();
  ASSERT_EQ(start_schedule("pair"), 0) << diagnostics();

  // SHORT's 1:59A passed in the first pass while LONG ran: it goes at once,
  // logged with that moment, and LONG waits for tomorrow.
  ASSERT_TRUE(settles_at("FFW")) << diagnostics();
  EXPECT_EQ(order(), "long\nshort\n");
  const std::string entries = log();
  EXPECT_EQ(entry_field(entries, 1, 2), "C:\\JOBS\\SHORT");
  EXPECT_EQ(entry_field(entries, 1, start_time_at), " 1:00A");
  EXPECT_EQ(entry_field(entries, 2, 2), "C:\\JOBS\\LONG");
  EXPECT_EQ(entry_field(entries, 2, start_date_at), "11-08-27");
  EXPECT_EQ(stored_line("PAIR", "C:\\JOBS\\SHORT")[1], 2);
  EXPECT_EQ(kivo_due(), "2027-11-08 06:59:00");
}

TEST_F(ClockChangeCycleTest, ARepeatingLineOnTheLastDayItCanHoldEndsItsCycleAfterOneRun) {
  LocalZone zone{"UTC"};
  const struct {
    const char* clock_utc;
    const char* time;
    const char* date;
    const char* how_often;
  } rows[] = {
      {"2079-12-31 23:58:57", "11:59P", "12-31-79", "D"},
      {"2079-12-29 09:59:57", "10:00A", "12-29-79", "W"},  // a Friday: the next weekday is in 2080
      {"2079-12-30 09:59:57", "10:00A", "12-30-79", "3"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how_often);
    std::filesystem::remove(drive_ / "JOBS" / "order.txt");
    std::filesystem::remove(drive_ / "VELMAK" / "VELMAK.LOG");
    std::filesystem::remove(state_ / "kivo.log");
    place_clock_at(row.clock_utc);
    write_schedule("LAST", {{ProgramType::com, "C:\\JOBS\\SHORT", row.time, row.date, row.how_often}});
    start_kivo();
    ASSERT_EQ(start_schedule("last"), 0) << diagnostics();

    const auto ended = [&] {
      return read_text(state_ / "kivo.log").find("ended C:\\VELMAK\\VELMAK.EXE") != std::string::npos;
    };
    ASSERT_TRUE(comes_true(ended, 400)) << diagnostics();
    ASSERT_FALSE(comes_true([&] { return order() != "short\n"; }, 50)) << diagnostics();
    EXPECT_EQ(status_letters(log()), "F");
    EXPECT_FALSE(pending());
    EXPECT_NE(read_text(state_ / "kivo.log").find("Schedule not started, check top time and date"), std::string::npos)
        << diagnostics();
    const std::string line = stored_line("LAST", "C:\\JOBS\\SHORT");
    EXPECT_EQ(std::string(line.c_str() + start_date_at), row.date);
    EXPECT_EQ(line[1], 2);
    TearDown();
    kivo_pid_ = -1;
  }
}

}  // namespace
