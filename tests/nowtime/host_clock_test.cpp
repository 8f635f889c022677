#include "nowtime/host_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

constexpr std::time_t new_year_2000_utc = 946684800;

// Sets TZ for one test and puts the old value back afterwards.
class ZoneGuard {
 public:
  ZoneGuard() {
    if (const char* zone = std::getenv("TZ")) {
      saved_ = zone;
    }
  }
  ~ZoneGuard() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

  void set(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

struct HostCase {
  const char* zone;
  std::time_t now;
  std::int64_t offset_seconds;
  StampDate date;
  StampTime time;
};

TEST(HostClock, ReadsLocalTimeShiftedByTheOffset) {
  ZoneGuard guard;
  const HostCase cases[] = {
      {"UTC0", new_year_2000_utc, 0, {2000, 1, 1}, {0, 0, 0}},
      {"UTC0", new_year_2000_utc, -1, {1999, 12, 31}, {23, 59, 59}},
      {"UTC0", new_year_2000_utc, 86400 + 3723, {2000, 1, 2}, {1, 2, 3}},
      // East of Greenwich the local clock is already two hours into the new year.
      {"EET-2", new_year_2000_utc, 0, {2000, 1, 1}, {2, 0, 0}},
      {"EST5", new_year_2000_utc, 0, {1999, 12, 31}, {19, 0, 0}},
      {"EST5", new_year_2000_utc, 5 * 3600, {2000, 1, 1}, {0, 0, 0}},
  };
  for (const HostCase& c : cases) {
    SCOPED_TRACE(std::string{c.zone} + " offset " + std::to_string(c.offset_seconds));
    guard.set(c.zone);
    HostClock clock{c.offset_seconds, [&c] { return c.now; }};
    const StampDate date = clock.read_date();
    const StampTime time = clock.read_time();
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(time.hour, c.time.hour);
    EXPECT_EQ(time.minute, c.time.minute);
    EXPECT_EQ(time.second, c.time.second);
  }
}

TEST(HostClock, TakesTheTimeAfreshForEachRead) {
  ZoneGuard guard;
  guard.set("UTC0");
  std::time_t now = new_year_2000_utc - 1;
  HostClock clock{0, [&now] { return now++; }};
  EXPECT_EQ(clock.read_date(), (StampDate{1999, 12, 31}));
  const StampTime time = clock.read_time();
  EXPECT_EQ(time.hour, 0);
  EXPECT_EQ(time.second, 0);
  EXPECT_EQ(clock.read_date(), (StampDate{2000, 1, 1}));
}

}  // namespace
