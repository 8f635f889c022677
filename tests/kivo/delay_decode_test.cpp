#include "kivo/rules/delay_decode.h"

#include <gtest/gtest.h>

#include <set>

#include "request_image.h"

namespace {

TEST(DecodeDelay, EveryMinuteAndSecondIsUniqueAndComesBack) {
  for (const uint32_t days : {0u, 1u, 7u, 1096u}) {
    std::set<uint32_t> seen;
    for (int minutes = 1; minutes <= 1440; ++minutes) {
      for (int second = 0; second < 60; ++second) {
        const uint32_t ticks = scheduler_delay(days, minutes, second);
        ASSERT_TRUE(seen.insert(ticks).second) << days << " " << minutes << " " << second;
        const std::optional<MinuteDelay> decoded = decode_delay(ticks);
        ASSERT_TRUE(decoded) << ticks;
        ASSERT_EQ(decoded->days, days) << ticks;
        ASSERT_EQ(decoded->minutes, minutes) << ticks;
        ASSERT_EQ(decoded->second, second) << ticks;
      }
    }
  }
}

TEST(DecodeDelay, TickCountsThatNoMinuteGivesStayTicks) {
  const struct {
    uint32_t ticks;
    const char* why;
  } rows[] = {
      {0, "nothing"},
      {1, "the one tick of a continue line"},
      {18, "below one minute less the most a second takes off"},
      {1091, "a minute less 1 tick: no second takes off exactly 1"},
      {1572780, "a whole day and no minutes"},
      {1572780 + 1, "a day and one tick"},
  };
  for (const auto& row : rows) {
    EXPECT_FALSE(decode_delay(row.ticks)) << row.ticks << ": " << row.why;
  }
}

TEST(TicksToMs, CountsEighteenPointTwoTicksASecond) {
  const struct {
    uint32_t ticks;
    int64_t ms;
  } rows[] = {{0, 0}, {1, 55}, {2, 110}, {91, 5000}, {182, 10000}, {1638, 90000}};
  for (const auto& row : rows) {
    EXPECT_EQ(ticks_to_ms(row.ticks), row.ms) << row.ticks;
  }
}

}  // namespace
