// The run history with the real kivo: every run of a schedule line is there
// with its outcome, also one that a signal ended and one whose resident was
// killed while it ran; the status gives the last one.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>

#include "kivo/rules/resident_state.h"
#include "kivo_fixture.h"
#include "platform/dos/history_record.h"
#include "support/json_reader.h"

namespace {

// Fixture for tests that run the real program and look at its history from outside: through its
// JSON output, through the file the command on failure writes, and through the jobs' output on the
// drive.
class RunHistoryTest : public KivoProgramTest {
 protected:
  // The command on failure notes its variables and the job's last line.
  void note_failures() {
    // The shell expands this text when a job fails. `${NAME-}` gives an empty field when the
    // variable is unset, so a job that exits with 3 writes `1|3||...`, and `>>` keeps the lines of
    // earlier failures. The tests call this before start_foreground, as a process gets its
    // environment when it starts.
    extra_environment_.push_back(
        "VELMAK_ON_FAILURE=echo \"$VELMAK_LINE|${VELMAK_EXIT_STATUS-}|${VELMAK_SIGNAL-}|$VELMAK_JOB|"
        "$(tail -n 1 \"$VELMAK_OUTPUT\")\" >> " +
        (root_ / "failures.txt").string());
  }
  // Gives an empty string while the file does not exist yet, so a test can poll it before the
  // first failure.
  std::string failures() const {
    std::ifstream in{root_ / "failures.txt"};
    return {std::istreambuf_iterator<char>{in}, {}};
  }
  // Output that does not parse marks the test as failed but still returns, with an empty list.
  // Callers must check the size before they use back().
  std::vector<JsonValue> runs() {
    std::string output;
    EXPECT_EQ(run_kivo(std::vector<std::string>{"--history", "--json"}, output), 0) << output;
    const std::optional<JsonValue> parsed = parse_json(output);
    EXPECT_TRUE(parsed) << output;
    return parsed ? (*parsed)["runs"].items : std::vector<JsonValue>{};
  }
  // Counts how often the word stands in the jobs' output file, which tells a test how many cycles
  // got as far as continuation mode.
  int velmak_runs() const {
    const std::string out = drive_file("JOBS/out.txt");
    int count = 0;
    for (size_t at = out.find("velmak"); at != std::string::npos; at = out.find("velmak", at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(RunHistoryTest, EachRunIsRecordedWithItsExitStatusOrSignal) {
  // Each row sets one of exit_status and signal, and the checks below choose their branch by it.
  // In the last row the batch's shell kills itself through `$$`.
  const struct {
    const char* name;
    const char* batch;
    std::optional<int> exit_status;
    std::optional<int> signal;
  } rows[] = {
      {"OK", "echo fine\n", 0, std::nullopt},
      {"THREE", "echo three says bye\nexit 3\n", 3, std::nullopt},
      {"KILLED", "echo killed says bye\nkill -9 $$\n", std::nullopt, 9},
  };
  note_failures();
  start_foreground();
  int done = 0;
  for (const auto& row : rows) {
    write_drive_file(std::string("JOBS/") + row.name + ".BAT", row.batch, false);
    hand_over(batch_line(row.name));
    ++done;
    // The output file and the history are written by different steps, so both counts must reach
    // the number of jobs handed over. For the third row that is 3 and 3. The size check also makes
    // the back() below valid.
    ASSERT_TRUE(wait_until([&] { return velmak_runs() == done && runs().size() == static_cast<size_t>(done); }, 8000))
        << row.name << "\n"
        << log_text();
    const JsonValue run = runs().back();
    EXPECT_EQ(run["schedule"].text, "NIGHTLY") << row.name;
    EXPECT_EQ(run["line"].number, 1) << row.name;
    EXPECT_EQ(run["program"].text, std::string("C:\\VELMAK\\COMMAND.COM /C") + row.name) << row.name;
    // An empty optional does not equal 0, so the killed job is expected not to have succeeded,
    // just like the one that exits with 3.
    EXPECT_EQ(run["succeeded"].boolean, row.exit_status == 0) << row.name;
    if (row.exit_status) {
      EXPECT_EQ(run["exit_status"].number, *row.exit_status) << row.name;
      EXPECT_EQ(run["signal"].kind, JsonValue::Kind::null) << row.name;
    } else {
      EXPECT_EQ(run["exit_status"].kind, JsonValue::Kind::null) << row.name;
      EXPECT_EQ(run["signal"].number, *row.signal) << row.name;
    }
    // The moments are compared as text, which follows time as long as both have the same layout
    // and zone offset.
    EXPECT_LE(run["due"].text, run["started"].text) << row.name;
    std::string status;
    // The exit code is not looked at: an idle resident's status has its own code, which is not 0,
    // as the status report tests show.
    run_kivo(std::vector<std::string>{"--status", "--json"}, status);
    const std::optional<JsonValue> parsed = parse_json(status);
    ASSERT_TRUE(parsed) << status;
    EXPECT_EQ((*parsed)["last_run"]["program"].text, run["program"].text) << status;
    EXPECT_EQ((*parsed)["last_run"]["succeeded"].boolean, run["succeeded"].boolean) << status;
  }
  std::string text;
  // Three runs are recorded, so a tail of two must drop the first one, the only one with exit
  // status 0.
  ASSERT_EQ(run_kivo(std::vector<std::string>{"--history", "--tail", "2"}, text), 0);
  EXPECT_EQ(text.find("exit status 0"), std::string::npos) << text;
  EXPECT_NE(text.find("  exit status 3, FAILED  ran "), std::string::npos) << text;
  EXPECT_NE(text.find("  killed by signal 9, FAILED  ran "), std::string::npos) << text;
  EXPECT_NE(text.find(" s  line 1 of C:\\JOBS\\NIGHTLY.SKD: "), std::string::npos) << text;
  EXPECT_NE(log_text().find("killed by signal 9, ran "), std::string::npos) << log_text();
  // The command on failure ran once for each failed job, not for the good one.
  const std::string expected =
      "1|3||C:\\VELMAK\\COMMAND.COM /CTHREE|three says bye\n"
      "1||9|C:\\VELMAK\\COMMAND.COM /CKILLED|killed says bye\n";
  // Polled, because the cycle does not wait for the command on failure and the last line may come
  // after the history has its record.
  EXPECT_TRUE(wait_until([&] { return failures() == expected; }, 5000)) << failures() << log_text();
  // The job number counts the good job too: KILLED is the third job but the second failure.
  EXPECT_TRUE(log_shows("job 3 on failure: ended, exit status 0\n")) << log_text();
}

TEST_F(RunHistoryTest, AJobWhoseResidentWasKilledIsRecordedWithItsExitStatus) {
  // The sleep leaves time to kill the resident while the job runs, and gives the run a known least
  // length for the ran_ms check.
  write_drive_file("JOBS/ADOPTED.BAT", "sleep 1\necho adopted says bye\nexit 3\n", false);
  note_failures();
  start_foreground();
  hand_over(batch_line("ADOPTED"));
  // Without this wait the kill could come before the job exists, and the test would no longer be
  // about a job that outlives its resident.
  ASSERT_TRUE(log_shows("started C:\\VELMAK\\COMMAND.COM /CADOPTED")) << log_text();
  kill_foreground();
  start_foreground();
  ASSERT_TRUE(wait_until([&] { return velmak_runs() == 1 && runs().size() == 1; }, 8000)) << log_text();
  const JsonValue run = runs().back();
  EXPECT_EQ(run["exit_status"].number, 3);
  EXPECT_FALSE(run["succeeded"].boolean);
  // The time runs from the job's own start, not from the moment the second resident took it over.
  EXPECT_GE(run["ran_ms"].number, 1000);
  EXPECT_NE(log_text().find("ended C:\\VELMAK\\COMMAND.COM /CADOPTED, exit status 3, ran "), std::string::npos)
      << log_text();
  EXPECT_TRUE(
      wait_until([&] { return failures() == "1|3||C:\\VELMAK\\COMMAND.COM /CADOPTED|adopted says bye\n"; }, 5000))
      << failures() << log_text();
}

TEST_F(RunHistoryTest, ACommandOnFailureThatFailsIsLoggedAndTheCycleGoesOn) {
  write_drive_file("JOBS/THREE.BAT", "exit 3\n", false);
  // The command prints a line and then fails, so that both its output and its own exit status can
  // be looked for in the log.
  extra_environment_.push_back("VELMAK_ON_FAILURE=echo it fails too; exit 7");
  start_foreground();
  hand_over(batch_line("THREE"));
  EXPECT_TRUE(log_shows("job 1 on failure: it fails too\n")) << log_text();
  EXPECT_TRUE(log_shows("job 1 on failure: ended, exit status 7, FAILED\n")) << log_text();
  // The cycle did not wait for it.
  EXPECT_TRUE(wait_until([&] { return velmak_runs() == 1; }, 5000)) << log_text();
}

TEST(HistoryRecord, ARecordReadsBackAndADamagedLineIsNone) {
  // The command holds a tab, the character that also separates the fields of a line, so it reads
  // back whole only if the writer escapes it.
  const HistoryRecord record{7,
                             "C:\\JOBS",
                             "NIGHTLY",
                             2,
                             "C:\\JOBS\\STAMP A\tB\\C",
                             "C:\\JOBS\\STAMP.COM",
                             1000,
                             2000,
                             3500,
                             RunOutcome::signalled,
                             9};
  const std::string line = history_line(record);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const std::optional<HistoryRecord> back = parse_history_line(line);
  ASSERT_TRUE(back);
  // Writing the parsed record again compares all the fields that the line holds in one step.
  EXPECT_EQ(history_line(*back), line);
  EXPECT_EQ(back->command, record.command);
  EXPECT_EQ(back->outcome, RunOutcome::signalled);
  EXPECT_FALSE(back->succeeded());
  // Each variant breaks one thing: a line cut in half, another leading word, a field too many, an
  // altered outcome word, and no text at all. The 7 is the length of `\tsignal`, so the rest of
  // the line stays as it was.
  for (const std::string& damaged :
       {line.substr(0, line.size() / 2), "run2" + line.substr(4), line + "\tmore",
        line.substr(0, line.find("\tsignal")) + "\tsignaled" + line.substr(line.find("\tsignal") + 7), std::string{}}) {
    EXPECT_FALSE(parse_history_line(damaged)) << damaged;
  }
}

}  // namespace

namespace {

// The session killed whole (a logout without linger): KIVO, the relay and the
// job die of SIGKILL at once; the next KIVO records the run as killed.
TEST_F(RunHistoryTest, AJobKilledWithItsRelayIsRecordedAsKilled) {
  // With exec the sleep takes over the shell's process, so killing the recorded pid leaves no
  // child behind. Its 30 s outlast the waits below, so the job cannot end by itself first.
  write_drive_file("JOBS/LONG.BAT", "exec sleep 30\n", false);
  start_foreground();
  hand_over(batch_line("LONG"));
  ASSERT_TRUE(log_shows("started C:\\VELMAK\\COMMAND.COM /CLONG")) << log_text();
  const RunRecord record = read_run_record(block());
  // Both ids must be above 0 before they go to kill(): an id of 0 would send SIGKILL to the test's
  // own process group.
  ASSERT_GT(record.pid, 0);
  ASSERT_GT(record.relay_pid, 0);
  // The relay dies before the job, so it cannot report how the job ended.
  kill(record.relay_pid, SIGKILL);
  kill(record.pid, SIGKILL);
  kill_foreground();
  start_foreground();
  ASSERT_TRUE(wait_until([&] { return velmak_runs() == 1 && runs().size() == 1; }, 8000)) << log_text();
  const JsonValue run = runs().back();
  // Nobody was left to see the job's end, so this 9 is what the next resident assumes, not a
  // status it collected.
  EXPECT_EQ(run["signal"].number, 9);
  EXPECT_EQ(run["program"].text, "C:\\VELMAK\\COMMAND.COM /CLONG");
  EXPECT_EQ(run["due"].kind, JsonValue::Kind::string);
  EXPECT_TRUE(log_shows("and its relay ended without a word of its end: taken as killed by signal 9, FAILED"))
      << log_text();
}

}  // namespace
