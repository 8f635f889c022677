#include <gtest/gtest.h>

#include "common/types.h"
#include "platform/dos/dos.h"
#include "support/fake_host.h"

namespace {

class ClockTest : public HostTest {};

TEST_F(ClockTest, DateAndTimeComeFromTheHostClock) {
  fake.set_clock(HostDateTime{2026, 12, 22, 21, 5, 42, 17});
  const DosDate date = get_date();
  const DosTime time = get_time();
  EXPECT_EQ(date.year, 2026);
  EXPECT_EQ(date.month_day, (12 << 8) | 22);
  EXPECT_EQ(time.hour_minute, (21 << 8) | 5);
  EXPECT_EQ(time.second_hundredths, (42 << 8) | 17);
}

TEST_F(ClockTest, WeekdayOfDate) {
  fake.set_clock(HostDateTime{2026, 12, 22, 9, 0, 0, 0});  // a Tuesday
  struct Case {
    int year, month, day, weekday;
  };
  for (const Case c : {Case{1988, 1, 1, 5}, Case{2000, 2, 29, 2}, Case{2026, 12, 26, 6}, Case{2099, 12, 31, 4},
                       Case{1979, 12, 31, 2}, Case{1989, 2, 29, 2}, Case{2100, 1, 1, 2}}) {
    EXPECT_EQ(weekday_of_date(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST_F(ClockTest, CountryRecordFillsTheSettingsAndAFailureKeepsThem) {
  uint8_t buffer[34] = {};
  get_country_info(buffer);
  EXPECT_EQ(country_settings.date_separator, '-');
  EXPECT_EQ(country_settings.date_order, 0);
  fake.country_available = true;
  fake.country[0] = 1;
  fake.country[0x0B] = '.';
  fake.country[0x0D] = '.';
  fake.country[0x11] = 1;
  get_country_info(buffer);
  EXPECT_EQ(country_settings.date_order, 1);
  EXPECT_EQ(country_settings.date_separator, '.');
  EXPECT_EQ(country_settings.time_separator, '.');
  EXPECT_NE(country_settings.clock_24h, 0);
}

}  // namespace
