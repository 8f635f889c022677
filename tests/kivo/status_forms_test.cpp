#include "kivo/rules/status_forms.h"

#include <gtest/gtest.h>

#include "local_zone.h"
#include "platform/host/iso_moment.h"
#include "platform/host/json_string.h"
#include "support/json_reader.h"

namespace {

TEST(StatusForms, MomentsShowTheirLocalZone) {
  const struct {
    const char* zone;
    const char* utc;
    const char* shown;
  } rows[] = {
      {"Europe/Berlin", "2026-12-25 20:41:00", "2026-12-25T21:41:00+01:00"},
      {"Europe/Berlin", "2026-07-01 20:41:00", "2026-07-01T22:41:00+02:00"},
      {"America/New_York", "2026-12-26 02:00:59", "2026-12-25T21:00:59-05:00"},
      {"Asia/Kolkata", "2026-12-31 18:30:00", "2027-01-01T00:00:00+05:30"},
      {"UTC", "2026-12-25 00:00:00", "2026-12-25T00:00:00+00:00"},
  };
  for (const auto& row : rows) {
    const LocalZone zone{row.zone};
    EXPECT_EQ(iso_moment(utc_seconds(row.utc) * 1000 + 999), row.shown) << row.zone << " " << row.utc;
  }
}

TEST(StatusForms, LogMomentsCarryTheirMillisecondsAndKeepTheSecondBeforeTheEpoch) {
  const LocalZone zone{"Europe/Berlin"};
  const int64_t christmas_ms = utc_seconds("2026-12-25 07:40:00") * 1000 + 4;
  const struct {
    int64_t moment_ms;
    IsoForm form;
    const char* shown;
  } rows[] = {
      {christmas_ms, {.milliseconds = true}, "2026-12-25T08:40:00.004+01:00"},
      {christmas_ms, {.date_time_separator = ' ', .milliseconds = true, .zone = false}, "2026-12-25 08:40:00.004"},
      {-1, {.milliseconds = true}, "1970-01-01T00:59:59.999+01:00"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(iso_moment(row.moment_ms, row.form), row.shown) << row.moment_ms;
  }
}

TEST(StatusForms, TheWaitCountsWholeSecondsUpToTheDueMoment) {
  const struct {
    int64_t due_ms;
    int64_t now_ms;
    int64_t seconds;
    const char* text;
  } rows[] = {
      {10000, 10000, 0, "due now"},
      {10000, 25000, 0, "due now"},
      {10000, 9999, 1, "in 1 s"},
      {10000, 9000, 1, "in 1 s"},
      {70000, 10000, 60, "in 1 min 0 s"},
      {11525000, 0, 11525, "in 3 h 12 min 5 s"},
      {3600000 + 5000, 0, 3605, "in 1 h 0 min 5 s"},
      {2 * 86400000 + 61000, 0, 172861, "in 2 d 0 h 1 min 1 s"},
  };
  for (const auto& row : rows) {
    const int64_t seconds = seconds_until(row.due_ms, row.now_ms);
    EXPECT_EQ(seconds, row.seconds) << row.due_ms << " at " << row.now_ms;
    EXPECT_EQ(time_until_text(seconds), row.text) << seconds;
  }
}

TEST(StatusForms, TextsFromTheBlockStayPlainAndReadBackFromJson) {
  const struct {
    std::string bytes;
    std::string shown;
    std::string json;
    std::string utf8;       // what a JSON reader makes of it
    std::string utf8_json;  // skdtext's form: characters beyond ASCII as they are
  } rows[] = {
      {"C:\\JOBS\\APPEND ONE", "C:\\JOBS\\APPEND ONE", "\"C:\\\\JOBS\\\\APPEND ONE\"", "C:\\JOBS\\APPEND ONE",
       "\"C:\\\\JOBS\\\\APPEND ONE\""},
      {"SAY \"HI\"", "SAY \"HI\"", "\"SAY \\\"HI\\\"\"", "SAY \"HI\"", "\"SAY \\\"HI\\\"\""},
      {"LINE\x01\t\n\r\x1b\x7f", "LINE\\x01\\x09\\x0A\\x0D\\x1B\\x7F",
       "\"LINE\\u0001\\u0009\\u000a\\u000d\\u001b\\u007f\"", "LINE\x01\t\n\r\x1b\x7f",
       "\"LINE\\u0001\\u0009\\u000a\\u000d\\u001b\\u007f\""},
      {"M\x81LLER \xdb\xe1", "M\xc3\xbcLLER \xe2\x96\x88\xc3\x9f", "\"M\\u00fcLLER \\u2588\\u00df\"",
       "M\xc3\xbcLLER \xe2\x96\x88\xc3\x9f", "\"M\xc3\xbcLLER \xe2\x96\x88\xc3\x9f\""},
      {std::string("A\0B", 3), "A\\x00B", "\"A\\u0000B\"", std::string("A\0B", 3), "\"A\\u0000B\""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(shown_text(row.bytes), row.shown);
    const std::string json = json_string(row.bytes, JsonCharacters::ascii);
    EXPECT_EQ(json, row.json);
    const std::optional<JsonValue> back = parse_json(json);
    ASSERT_TRUE(back) << json;
    EXPECT_EQ(back->text, row.utf8) << json;
    EXPECT_EQ(json_string(row.bytes), row.utf8_json);
  }
}

}  // namespace
