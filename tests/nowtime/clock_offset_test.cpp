#include "nowtime/clock_offset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct OffsetCase {
  const char* value;  // null: the variable is not set
  std::int64_t seconds;
  bool warns;
};

TEST(ClockOffset, TakesSignedWholeSecondsAndWarnsOnceAboutAnythingElse) {
  const std::string max = std::to_string(max_clock_offset_seconds);
  const std::string past_max = std::to_string(max_clock_offset_seconds + 1);
  const std::string min = "-" + max;
  const OffsetCase cases[] = {
      {nullptr, 0, false},
      {"0", 0, false},
      {"3600", 3600, false},
      {"+3600", 3600, false},
      {"-86400", -86400, false},
      {"007", 7, false},
      {max.c_str(), max_clock_offset_seconds, false},
      {min.c_str(), -max_clock_offset_seconds, false},
      {past_max.c_str(), 0, true},
      {"99999999999999999999", 0, true},
      {"", 0, true},
      {"+", 0, true},
      {"-", 0, true},
      {"+-5", 0, true},
      {"--5", 0, true},
      {" 5", 0, true},
      {"5 ", 0, true},
      {"1.5", 0, true},
      {"12x", 0, true},
      {"0x10", 0, true},
      {"abc", 0, true},
      {"5\nsecond line", 0, true},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "(unset)" : "\"" + std::string{c.value} + "\"");
    const ClockOffset offset = resolve_clock_offset(c.value);
    EXPECT_EQ(offset.seconds, c.seconds);
    EXPECT_EQ(!offset.warning.empty(), c.warns);
    EXPECT_EQ(offset.warning.find('\n'), std::string::npos);
  }
}

}  // namespace
