// Two starts at once, over and over, with the run log crossing 4 KiB pages:
// they go one after the other, so no entry is lost or cut, the later start
// waits and the earlier one's entry is cancelled.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "execution/end_to_end_fixture.h"
#include "execution/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t record_size = 150;

int exit_status(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(EndToEndTest, TwoStartsAtOnceLoseNoEntryAndTheEarlierOneIsCancelled) {
  constexpr int rounds = 100;
  const std::tm tomorrow = local_moment(std::time(nullptr) + 24 * 3600);
  for (const char* base : {"A", "B"}) {
    std::string schedule = header_record(std::string(base) + "       .SKD");
    schedule += record_bytes(make_line(
        {ProgramType::bat, std::string("C:\\JOBS\\JOB") + base, time_text(tomorrow), date_text(tomorrow), "D"}));
    write_text(drive_ / "JOBS" / (std::string(base) + ".SKD"), schedule,
               fs::perms::owner_read | fs::perms::owner_write);
  }
  // 4050 bytes: the header and 26 finished entries, so the next appends
  // straddle the page at 4096, and many more after it.
  std::string log_bytes = header_record("VELMAK  .LOG");
  log_bytes[145] = '&';
  std::string entry = record_bytes(make_line({ProgramType::bat, "C:\\JOBS\\OLD", "10:00P", "01-01-27", "D"}));
  entry[147] = 'F';
  entry[148] = entry[149] = '\0';
  for (int i = 0; i < 26; ++i) {
    log_bytes += entry;
  }
  ASSERT_EQ(log_bytes.size(), 4050u);
  write_text(drive_ / "VELMAK" / "VELMAK.LOG", log_bytes, fs::perms::owner_read | fs::perms::owner_write);
  start_kivo();
  const fs::path velmak = drive_ / "VELMAK" / "VELMAK.EXE";
  for (int round = 1; round <= rounds; ++round) {
    const pid_t a = spawn({velmak.string(), "-S", "A"}, drive_ / "JOBS", "velmak-a");
    const pid_t b = spawn({velmak.string(), "-S", "B"}, drive_ / "JOBS", "velmak-b");
    ASSERT_EQ(exit_status(a), 0) << "round " << round << "\n" << diagnostics();
    ASSERT_EQ(exit_status(b), 0) << "round " << round << "\n" << diagnostics();
    const std::string now = log();
    ASSERT_EQ(now.size(), 4050 + record_size * 2 * round) << "round " << round;
    const int last = 26 + 2 * round - 1;
    const std::string earlier = entry_field(now, last - 1, 2);
    const std::string later = entry_field(now, last, 2);
    // One entry of each, whole, in the order they were handed over.
    EXPECT_TRUE((earlier == "C:\\JOBS\\JOBA" && later == "C:\\JOBS\\JOBB") ||
                (earlier == "C:\\JOBS\\JOBB" && later == "C:\\JOBS\\JOBA"))
        << "round " << round << ": " << earlier << " then " << later;
    // The later one's request is the one that waits.
    EXPECT_NE(request().find(later == "C:\\JOBS\\JOBA" ? "/CJOBA" : "/CJOBB"), std::string::npos) << "round " << round;
  }
  EXPECT_EQ(status_letters(log()), std::string(26, 'F') + std::string(2 * rounds - 1, 'C') + "W");
}

}  // namespace
