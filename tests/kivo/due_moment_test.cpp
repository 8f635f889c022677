#include "kivo/rules/due_moment.h"

#include <gtest/gtest.h>

#include "local_zone.h"
#include "request_image.h"

namespace {

constexpr const char* berlin = "Europe/Berlin";
constexpr const char* new_york = "America/New_York";

struct DueRow {
  const char* zone;
  const char* notice_utc;  // when the resident noticed the request
  int notice_ms;           // and the milliseconds past that second
  uint32_t days;
  int minutes;
  int handover_second;
  const char* due_utc;
  const char* what;
};

TEST(DueMomentMs, StartsAtSecondZeroOfTheMinuteMeant) {
  const DueRow rows[] = {
      {berlin, "2024-06-15 19:58:30", 20, 0, 2, 30, "2024-06-15 20:00:00", "handed over at 9:58:30 PM for 10:00 PM"},
      {berlin, "2024-06-15 19:58:34", 900, 0, 2, 30, "2024-06-15 20:00:00",
       "noticed a few seconds late in the same minute"},
      {berlin, "2024-06-15 19:59:00", 300, 0, 2, 59, "2024-06-15 20:00:00",
       "handed over at second 59, noticed in the next minute"},
      {berlin, "2024-03-30 09:00:05", 0, 0, 1440, 5, "2024-03-31 08:00:00",
       "10:00 tomorrow across the spring change: 23 hours"},
      {berlin, "2024-03-29 21:30:40", 0, 3, 465, 40, "2024-04-02 04:15:00", "days ahead across the spring change"},
      {berlin, "2024-10-26 08:00:00", 0, 0, 1440, 0, "2024-10-27 09:00:00",
       "10:00 tomorrow across the autumn change: 25 hours"},
      {berlin, "2024-03-31 00:00:00", 0, 0, 90, 0, "2024-03-31 01:00:00",
       "2:30 AM does not exist that night: start when the clock jumps to 3:00"},
      {berlin, "2024-10-26 23:00:00", 0, 0, 90, 0, "2024-10-27 00:30:00",
       "2:30 AM comes twice that night: the first one"},
      {new_york, "2024-03-09 17:00:00", 0, 1, 1440, 0, "2024-03-11 16:00:00",
       "two days ahead across the American spring change"},
      {new_york, "2024-11-02 16:00:10", 0, 0, 1440, 10, "2024-11-03 17:00:00", "across the American autumn change"},
      {"UTC0", "2024-12-31 23:59:20", 0, 0, 2, 20, "2025-01-01 00:01:00", "over the new year"},
      {"UTC0", "2024-02-28 12:00:00", 0, 1, 1440, 0, "2024-03-01 12:00:00", "over a leap day"},
      {"UTC0", "2024-06-01 00:00:00", 0, 1096, 1, 0, "2027-06-02 00:01:00",
       "the farthest start the scheduler hands over"},
  };
  for (const DueRow& row : rows) {
    LocalZone zone{row.zone};
    const int64_t notice_ms = utc_seconds(row.notice_utc) * 1000 + row.notice_ms;
    const uint32_t ticks = scheduler_delay(row.days, row.minutes, row.handover_second);
    const int64_t due_ms = due_moment_ms(ticks, notice_ms);
    EXPECT_EQ(due_ms % 1000, 0) << row.what;
    EXPECT_EQ(utc_text(due_ms / 1000), row.due_utc) << row.zone << ", " << row.what;
  }
}

// Hand-overs before, inside and after the hour a change repeats or skips, in a
// zone that changes at 2:00 and one that changes at 3:00 (2:00 in spring).
TEST(DueMomentMs, HoldsTheWallClockMinuteAcrossDaylightSavingChanges) {
  const DueRow rows[] = {
      // New York, 2027-11-07: 1:00-1:59 EDT (UTC-4), then again as EST (UTC-5).
      {new_york, "2027-11-07 04:50:00", 0, 0, 40, 0, "2027-11-07 05:30:00", "12:50A EDT for 1:30A: the first 1:30"},
      {new_york, "2027-11-07 05:05:00", 0, 0, 40, 0, "2027-11-07 05:45:00", "1:05A EDT for 1:45A: the first pass"},
      {new_york, "2027-11-07 06:05:00", 0, 0, 40, 0, "2027-11-07 06:45:00", "1:05A EST for 1:45A: the second pass"},
      {new_york, "2027-11-07 06:29:35", 0, 0, 1, 35, "2027-11-07 06:30:00", "1:29:35A EST for 1:30A (455 ticks)"},
      {new_york, "2027-11-07 06:50:00", 0, 0, 20, 0, "2027-11-07 07:10:00", "1:50A EST for 2:10A, after the hour"},
      {new_york, "2027-11-07 05:50:00", 0, 0, 1410, 0, "2027-11-08 06:20:00",
       "1:50A EDT for 1:20A, which the scheduler puts on the next day"},
      {new_york, "2027-11-07 07:10:00", 0, 0, 50, 0, "2027-11-07 08:00:00", "2:10A EST for 3:00A, after the change"},
      {new_york, "2027-11-06 05:30:00", 0, 0, 1440, 0, "2027-11-07 05:30:00",
       "1:30A the day before for 1:30A: the first pass"},
      // Berlin, 2027-10-31: 2:00-2:59 CEST (UTC+2), then again as CET (UTC+1).
      {berlin, "2027-10-30 23:40:00", 0, 0, 50, 0, "2027-10-31 00:30:00", "1:40 CEST for 2:30: the first 2:30"},
      {berlin, "2027-10-31 00:10:00", 0, 0, 30, 0, "2027-10-31 00:40:00", "2:10 CEST for 2:40: the first pass"},
      {berlin, "2027-10-31 01:10:00", 0, 0, 30, 0, "2027-10-31 01:40:00", "2:10 CET for 2:40: the second pass"},
      {berlin, "2027-10-31 02:10:00", 0, 0, 10, 0, "2027-10-31 02:20:00", "3:10 CET for 3:20, after the change"},
      // New York, 2027-03-14: 2:00-2:59 never shows; 1:59:59 EST is followed by 3:00 EDT.
      {new_york, "2027-03-14 06:30:00", 0, 0, 60, 0, "2027-03-14 07:00:00", "1:30A EST for 2:30A: at the jump"},
      {new_york, "2027-03-14 06:30:00", 0, 0, 120, 0, "2027-03-14 07:30:00", "1:30A EST for 3:30A EDT"},
      {new_york, "2027-03-14 07:10:00", 0, 0, 30, 0, "2027-03-14 07:40:00", "3:10A EDT for 3:40A, after the change"},
      // Berlin, 2027-03-28: 2:00-2:59 never shows; 1:59:59 CET is followed by 3:00 CEST.
      {berlin, "2027-03-28 00:50:00", 0, 0, 25, 0, "2027-03-28 01:00:00", "1:50 CET for 2:15: at the jump"},
      {berlin, "2027-03-28 01:05:00", 0, 0, 25, 0, "2027-03-28 01:30:00", "3:05 CEST for 3:30, after the change"},
      {berlin, "2027-03-27 09:00:00", 0, 0, 1440, 0, "2027-03-28 08:00:00", "10:00 CET for 10:00 tomorrow"},
  };
  for (const DueRow& row : rows) {
    LocalZone zone{row.zone};
    const uint32_t ticks = scheduler_delay(row.days, row.minutes, row.handover_second);
    const int64_t due_ms = due_moment_ms(ticks, utc_seconds(row.notice_utc) * 1000 + row.notice_ms);
    EXPECT_EQ(utc_text(due_ms / 1000), row.due_utc) << row.zone << ", " << row.what;
  }
}

TEST(DueMomentMs, PlainTicksCountFromTheNotice) {
  LocalZone zone{berlin};
  const int64_t notice_ms = utc_seconds("2024-06-15 19:58:30") * 1000 + 123;
  EXPECT_EQ(due_moment_ms(1, notice_ms), notice_ms + 55);
  EXPECT_EQ(due_moment_ms(40, notice_ms), notice_ms + 2198);
}

TEST(HandoverMoment, IsTheLatestMomentWithThatSecond) {
  LocalZone zone{"UTC0"};
  const struct {
    const char* notice;
    int second;
    const char* handover;
  } rows[] = {
      {"2024-06-15 10:00:30", 30, "2024-06-15 10:00:30"},
      {"2024-06-15 10:00:31", 30, "2024-06-15 10:00:30"},
      {"2024-06-15 10:00:00", 59, "2024-06-15 09:59:59"},
      {"2024-06-15 10:00:05", 6, "2024-06-15 09:59:06"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(utc_text(handover_moment(utc_seconds(row.notice), row.second)), row.handover)
        << row.notice << " second " << row.second;
  }
}

}  // namespace
