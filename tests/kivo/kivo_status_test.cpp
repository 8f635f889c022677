// "kivo --status" of the real kivo program, with the scheduler program's part
// played on the block file and a schedule file on the drive.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <string>

#include "kivo/rules/resident_state.h"
#include "kivo/rules/status_forms.h"
#include "kivo_fixture.h"
#include "platform/host/iso_moment.h"
#include "schedule/schedule_record.h"
#include "support/json_reader.h"

namespace {

std::string schedule_record(ProgramType type, const char* command) {
  ScheduleRecord line;
  line.program_type = type;
  std::strncpy(line.command_text, command, command_text_size - 1);
  std::strncpy(line.start_time, "C", start_time_size - 1);
  return std::string(reinterpret_cast<const char*>(&line), sizeof line);
}

class KivoStatusTest : public KivoProgramTest {
 protected:
  void SetUp() override {
    KivoProgramTest::SetUp();
    ScheduleHeader header;
    std::memcpy(header.name, "NIGHTLY .SKD", 12);
    const std::string file = std::string(reinterpret_cast<const char*>(&header), sizeof header) +
                             schedule_record(ProgramType::bat, "C:\\JOBS\\APPEND ONE TWO") +
                             schedule_record(ProgramType::com,
                                             "C:\\JOBS\\SLEEPER \x9a"
                                             "BER");
    write_drive_file("JOBS/nightly.skd", file, false);
    write_drive_file("JOBS/SLEEPER.COM", "#!/bin/sh\nexec sleep 30\n", true);
  }

  // kivo --status --json, read back; the exit status in exit_code.
  JsonValue json_status(int& exit_code) {
    std::string output;
    exit_code = run_kivo(std::vector<std::string>{"--status", "--json"}, output);
    const std::optional<JsonValue> parsed = parse_json(output);
    EXPECT_TRUE(parsed) << output;
    return parsed.value_or(JsonValue{});
  }
};

TEST_F(KivoStatusTest, TellsWhatWaitsOnKivosOwnShiftedClockThenNothingThenNotResident) {
  // KIVO's clock runs two hours ahead; the status command is given no offset
  // and still counts the wait KIVO waits.
  constexpr int64_t offset_seconds = 7200;
  start_foreground(offset_seconds);
  const int64_t shifted_seconds = real_now_ms() / 1000 + offset_seconds;
  const int second = static_cast<int>(((shifted_seconds % 60) + 60) % 60);
  hand_over(batch_request(1, scheduler_delay(0, 60, second)));
  ASSERT_TRUE(log_shows("due ")) << log_text();
  const std::string due = iso_moment((shifted_seconds - second + 3600) * 1000);

  std::string text;
  ASSERT_EQ(run_kivo("-s", text), 0) << text;
  EXPECT_EQ(text.rfind("KIVO is resident (pid " + std::to_string(foreground_pid_) +
                           ").\n"
                           "A request waits: line 1 of C:\\JOBS\\NIGHTLY.SKD\n"
                           "  schedule's command: C:\\JOBS\\APPEND ONE TWO\n"
                           "  handed over to run: C:\\VELMAK\\COMMAND.COM /CAPPEND one two\n"
                           "  due " +
                           due + ", in ",
                       0),
            0u)
      << text;

  int exit_code = -1;
  JsonValue status = json_status(exit_code);
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(status["pid"].number, foreground_pid_);
  EXPECT_EQ(status["waiting"]["due"].text, due);
  EXPECT_GT(status["waiting"]["seconds"].number, 3540);
  EXPECT_LE(status["waiting"]["seconds"].number, 3600);
  EXPECT_EQ(status["waiting"]["command"].text, "C:\\JOBS\\APPEND ONE TWO");

  clear_pending();
  ASSERT_TRUE(log_shows("request cancelled")) << log_text();
  status = json_status(exit_code);
  EXPECT_EQ(exit_code, 3);
  EXPECT_TRUE(status["resident"].boolean);
  EXPECT_EQ(status["waiting"].kind, JsonValue::Kind::null);

  EXPECT_EQ(stop_foreground(), 0);
  ASSERT_EQ(run_kivo("--status", text), 4);
  EXPECT_EQ(text, "KIVO is not resident.\nNothing waits.\n");
  std::filesystem::remove_all(state_);
  ASSERT_EQ(run_kivo("--status", text), 4) << "no state directory at all";
  EXPECT_EQ(text, "KIVO is not resident.\nNothing waits.\n");
}

TEST_F(KivoStatusTest, ShowsTheJobThatRunsNow) {
  start_foreground();
  hand_over({relaunch_text("C:\\JOBS", "NIGHTLY", 2), "", "C:\\JOBS", "SLEEPER.COM", 1, "C:\\VELMAK"});
  ASSERT_TRUE(log_shows("started C:\\JOBS\\SLEEPER.COM")) << log_text();
  ASSERT_TRUE(wait_until([&] { return read_run_record(block()).pid > 0; }, 3000));
  const pid_t job = read_run_record(block()).pid;

  int exit_code = -1;
  const JsonValue status = json_status(exit_code);
  EXPECT_EQ(exit_code, 5);
  EXPECT_EQ(status["state"].text, "job");
  const JsonValue& running = status["running"];
  EXPECT_EQ(running["phase"].text, "job");
  EXPECT_EQ(running["pid"].number, job);
  EXPECT_EQ(running["line"].number, 2);
  EXPECT_EQ(running["command"].text,
            "C:\\JOBS\\SLEEPER \xc3\x9c"
            "BER");
  // Started a moment ago, on the second of the clock.
  const std::string started = running["started"].text;
  const std::string now = iso_moment(real_now_ms());
  EXPECT_EQ(started.substr(0, 16), now.substr(0, 16)) << started << " against " << now;

  std::string text;
  EXPECT_EQ(run_kivo("-s", text), 5);
  EXPECT_NE(text.find("(pid " + std::to_string(job) +
                      "): line 2 of C:\\JOBS\\NIGHTLY.SKD\n  schedule's command: C:\\JOBS\\SLEEPER \xc3\x9c"
                      "BER\n"),
            std::string::npos)
      << text;

  kill(job, SIGKILL);
  ASSERT_TRUE(log_shows("ended C:\\JOBS\\SLEEPER.COM")) << log_text();
  ASSERT_TRUE(wait_until(
      [&] {
        std::string shown;
        run_kivo("-s", shown);
        return shown.find("Running") == std::string::npos;
      },
      3000));
}

TEST_F(KivoStatusTest, RefusesAnUnsafeBlockAndWrongWords) {
  start_foreground();
  std::string output;
  EXPECT_EQ(run_kivo(std::vector<std::string>{"-s", "--yaml"}, output), 2);
  EXPECT_EQ(output.rfind("Usage: kivo", 0), 0u) << output;
  // Unloaded, so that no resident puts the mode back.
  EXPECT_EQ(stop_foreground(), 0);
  std::filesystem::permissions(state_ / "resident.block", std::filesystem::perms::group_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(run_kivo("--status", output), 1);
  EXPECT_EQ(output,
            "kivo: The resident block " + (state_ / "resident.block").string() + " may be written by other users.\n");
}

}  // namespace
