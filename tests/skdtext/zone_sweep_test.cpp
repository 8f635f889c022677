// The next start around the UTC-offset changes of a sample of the system's
// zones, chosen at test time from its tzdata: skdtext's answer, KIVO's due
// moment for the same hand-over and an independent clock (Python's zoneinfo,
// tests/skdtext/zone_changes.py) must all agree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/types.h"
#include "execution/start_wait.h"
#include "kivo/local_zone.h"
#include "kivo/rules/due_moment.h"
#include "platform/host/iso_moment.h"
#include "schedule/schedule_table.h"
#include "skdtext_fixture.h"

namespace {

struct ZoneCase {
  std::string zone;
  int64_t handover = 0;
  std::string date;  // mm-dd-yy
  int hour = 0;
  int minute = 0;
  std::optional<int64_t> expected;
};

std::string command_output(const std::string& command, int& status) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe{popen(command.c_str(), "r"), pclose};
  std::string text;
  char buffer[4096];
  size_t got = 0;
  while (pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
    text.append(buffer, got);
  }
  status = pipe ? pclose(pipe.release()) : -1;
  return text;
}

std::vector<ZoneCase> zone_cases() {
  int status = 0;
  std::istringstream lines{command_output("python3 '" VELMAK_SOURCE_DIR "/tests/skdtext/zone_changes.py' 7", status)};
  EXPECT_EQ(status, 0) << "python3 with zoneinfo (scripts/ensure-deps.sh installs it)";
  std::vector<ZoneCase> cases;
  ZoneCase c;
  std::string time;
  std::string expected;
  while (lines >> c.zone >> c.handover >> c.date >> time >> expected) {
    c.hour = std::stoi(time.substr(0, 2));
    c.minute = std::stoi(time.substr(3, 2));
    c.expected = expected == "none" ? std::nullopt : std::optional<int64_t>(std::stoll(expected));
    cases.push_back(c);
  }
  return cases;
}

// The start time as the schedule stores it: " 1:59A".
std::string stored_time(int hour, int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d:%02d%c", hour % 12 == 0 ? 12 : hour % 12, minute, hour < 12 ? 'A' : 'P');
  return text;
}

// The present moment of the scheduler that hands over at the moment.
void set_present(int64_t moment) {
  const std::time_t seconds = static_cast<std::time_t>(moment);
  std::tm local{};
  localtime_r(&seconds, &local);
  current_time.year = static_cast<int16_t>(local.tm_year);
  current_time.month = static_cast<int16_t>(local.tm_mon + 1);
  current_time.day = static_cast<int16_t>(local.tm_mday);
  current_time.hhmm = static_cast<int16_t>(local.tm_hour * 100 + local.tm_min);
  current_time.second = static_cast<int16_t>(local.tm_sec);
}

// What skdtext --json says of "next": the due text and the seconds, or nothing.
struct Answer {
  std::optional<std::string> due;
  int64_t seconds = 0;
};

Answer parse_next(const std::string& json) {
  const std::string due_key = "\"next\":{\"line\":1,\"due\":\"";
  const size_t at = json.find(due_key);
  if (at == std::string::npos) {
    return {};
  }
  const size_t due_end = json.find('"', at + due_key.size());
  const size_t seconds_at = json.find("\"seconds\":", due_end) + 10;
  return {json.substr(at + due_key.size(), due_end - at - due_key.size()), std::stoll(json.substr(seconds_at))};
}

// It runs the program, over a thousand times.
class ZoneSweepProgram : public SkdtextTest {};

TEST_F(ZoneSweepProgram, TheNextStartAgreesWithKivoAndZoneinfoAroundTheChangesOfTheSystemsZones) {
  const std::vector<ZoneCase> cases = zone_cases();
  ASSERT_GE(cases.size(), 200u) << "zones with changes in the coming years";
  int due_cases = 0;
  for (const ZoneCase& c : cases) {
    const std::string time = stored_time(c.hour, c.minute);
    SCOPED_TRACE(c.zone + " handed over at " + std::to_string(c.handover) + " for " + time + " " + c.date);
    LocalZone zone{c.zone.c_str()};
    schedule_table = ScheduleTable{};
    put_line(0, "C:\\HELLO", time, c.date, "", ProgramType::com);
    // KIVO's due moment for the request velmak would hand over then.
    set_present(c.handover);
    const uint32_t ticks = wait_for_start(schedule_table.lines[0]);
    const std::optional<int64_t> kivo =
        ticks == 0 ? std::nullopt : std::optional<int64_t>(due_moment_ms(ticks, c.handover * 1000) / 1000);
    EXPECT_EQ(kivo, c.expected);
    write_week_from_table();

    const std::string command = "cd '" + drive.root().string() + "' && env TZ='" + c.zone +
                                "' VELMAK_CONFIG=/nonexistent VELMAK_DRIVE_C='" + drive.root().string() +
                                "' VELMAK_CLOCK_OFFSET=" + std::to_string(c.handover - std::time(nullptr)) +
                                " '" SKDTEXT_PATH "' --json WEEK.SKD";
    int status = 0;
    const std::string json = command_output(command, status);
    ASSERT_EQ(status, 0) << json;
    const Answer answer = parse_next(json);
    if (!c.expected) {
      EXPECT_FALSE(answer.due) << json;
      continue;
    }
    ++due_cases;
    EXPECT_EQ(answer.due, iso_moment(*c.expected * 1000)) << json;
    // The program reads its clock a moment after the hand-over, later on a loaded machine.
    EXPECT_NEAR(static_cast<double>(answer.seconds), static_cast<double>(*c.expected - c.handover), 10.0) << json;
  }
  EXPECT_GE(due_cases, 100);
}

}  // namespace
