#include "platform/host/clock_offset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LinuxClockOffset, TakesSignedSecondsWithinAHundredYears) {
  const struct {
    const char* value;  // null: unset
    int64_t seconds;
    bool warns;
  } cases[] = {
      {nullptr, 0, false},
      {"0", 0, false},
      {"90", 90, false},
      {"+90", 90, false},
      {"-86400", -86400, false},
      {"3155760000", 3155760000, false},
      {"-3155760000", -3155760000, false},
      {"3155760001", 0, true},
      {"99999999999999999999999", 0, true},
      {"", 0, true},
      {"-", 0, true},
      {"+-1", 0, true},
      {" 1", 0, true},
      {"1 ", 0, true},
      {"1h", 0, true},
      {"1.5", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "(unset)" : "\"" + std::string{c.value} + "\"");
    const ParsedClockOffset offset = parse_clock_offset(c.value);
    EXPECT_EQ(offset.seconds, c.seconds);
    EXPECT_EQ(!offset.warning.empty(), c.warns);
  }
}

}  // namespace
