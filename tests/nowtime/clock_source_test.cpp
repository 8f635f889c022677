#include "nowtime/clock_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hands out the readings a test chose and records the order they were asked for.
class ScriptedClock final : public ClockSource {
 public:
  ScriptedClock(StampDate first, StampTime time, StampDate second) : dates_{first, second}, time_{time} {}

  StampDate read_date() override {
    calls += 'D';
    return dates_.at(next_date_++);
  }
  StampTime read_time() override {
    calls += 'T';
    return time_;
  }

  std::string calls;

 private:
  std::vector<StampDate> dates_;
  std::size_t next_date_ = 0;
  StampTime time_;
};

struct RolloverCase {
  const char* name;
  StampDate first;
  StampTime time;
  StampDate second;
  StampDate expected;
};

TEST(ReadMoment, ReadsDateTimeDateAndKeepsTheDateThatMatchesTheTime) {
  constexpr StampDate old_year{1999, 12, 31};
  constexpr StampDate new_year{2000, 1, 1};
  const RolloverCase cases[] = {
      {"steady date", {2023, 7, 4}, {12, 0, 0}, {2023, 7, 4}, {2023, 7, 4}},
      {"steady date at 23h", {2023, 7, 4}, {23, 0, 0}, {2023, 7, 4}, {2023, 7, 4}},
      {"time read at 23:59:59, before midnight", old_year, {23, 59, 59}, new_year, old_year},
      {"time read at 00:00:00, after midnight", old_year, {0, 0, 0}, new_year, new_year},
      {"time read at 00:00:01, after midnight", {2023, 2, 28}, {0, 0, 1}, {2023, 3, 1}, {2023, 3, 1}},
      {"any hour but 23 takes the second date", {2023, 7, 4}, {12, 0, 0}, {2023, 7, 5}, {2023, 7, 5}},
  };
  for (const RolloverCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedClock clock{c.first, c.time, c.second};
    const StampMoment moment = read_moment(clock);
    EXPECT_EQ(clock.calls, "DTD");
    EXPECT_EQ(moment.date, c.expected);
    EXPECT_EQ(moment.time.hour, c.time.hour);
    EXPECT_EQ(moment.time.minute, c.time.minute);
    EXPECT_EQ(moment.time.second, c.time.second);
  }
}

}  // namespace
