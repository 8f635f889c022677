#include "kivo/status_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/rules/due_moment.h"
#include "kivo/rules/resident_state.h"
#include "kivo/status_text.h"
#include "local_zone.h"
#include "request_image.h"
#include "support/json_reader.h"

namespace {

constexpr int64_t now_ms = 1798199700000;  // 2026-12-25 11:55:00 UTC
constexpr pid_t job_pid = 4321;
constexpr uint64_t job_ticks = 998877;

// A schedule lookup that knows NIGHTLY's line 2, and records what it was asked.
struct Sources {
  std::vector<std::string> asked;
  StatusSources get() {
    StatusSources sources;
    sources.now_ms = now_ms;
    sources.lookup = [this](const std::string& directory, const std::string& base, int line) {
      asked.push_back(directory + " " + base + " " + std::to_string(line));
      return base == "NIGHTLY" && line == 2 ? ScheduleCommand{"C:\\JOBS\\APPEND ONE TWO", ""}
                                            : ScheduleCommand{std::nullopt, "C:\\JOBS\\" + base + ".SKD not found"};
    };
    sources.process_start = [](pid_t pid) { return pid == job_pid ? job_ticks : uint64_t{0}; };
    sources.boot_ticks_to_ms = [](uint64_t ticks) { return static_cast<int64_t>(ticks) * 10; };
    return sources;
  }
};

BlockBytes waiting_block(uint8_t line_byte, uint32_t delay_ticks) {
  BlockBytes block{};
  put_request(block, batch_request(line_byte, delay_ticks));
  put_resident_pid(block, 777);
  return block;
}

TEST(StatusReport, AWaitingRequestNamesItsScheduleLineCommandAndDueMoment) {
  const LocalZone zone{"Europe/Berlin"};
  Sources sources;
  // Handed over at 12:55:00 local for 16:07: 3 h 12 min.
  const BlockBytes block = waiting_block(2, scheduler_delay(0, 192, 0));
  const KivoStatus status = read_status(block, true, sources.get());
  EXPECT_EQ(sources.asked, std::vector<std::string>{"C:\\JOBS NIGHTLY 2"});
  ASSERT_TRUE(status.waiting);
  EXPECT_EQ(status_exit_code(status), 0);
  EXPECT_EQ(status_text(status, now_ms),
            "KIVO is resident (pid 777).\n"
            "A request waits: line 2 of C:\\JOBS\\NIGHTLY.SKD\n"
            "  schedule's command: C:\\JOBS\\APPEND ONE TWO\n"
            "  handed over to run: C:\\VELMAK\\COMMAND.COM /CAPPEND one two\n"
            "  due 2026-12-25T16:07:00+01:00, in 3 h 12 min 0 s\n");

  const std::string json = status_json(status, now_ms);
  ASSERT_EQ(json.find('\n'), json.size() - 1) << "one line";
  const std::optional<JsonValue> parsed = parse_json(json);
  ASSERT_TRUE(parsed) << json;
  EXPECT_TRUE((*parsed)["resident"].boolean);
  EXPECT_EQ((*parsed)["pid"].number, 777);
  const JsonValue& waiting = (*parsed)["waiting"];
  EXPECT_EQ(waiting["schedule_dir"].text, "C:\\JOBS");
  EXPECT_EQ(waiting["schedule"].text, "NIGHTLY");
  EXPECT_EQ(waiting["line"].number, 2);
  EXPECT_EQ(waiting["command"].text, "C:\\JOBS\\APPEND ONE TWO");
  EXPECT_EQ(waiting["handed_over"].text, "C:\\VELMAK\\COMMAND.COM /CAPPEND one two");
  EXPECT_EQ(waiting["due"].text, "2026-12-25T16:07:00+01:00");
  EXPECT_EQ(waiting["seconds"].number, 3 * 3600 + 12 * 60);
  EXPECT_EQ((*parsed)["running"].kind, JsonValue::Kind::null);
}

TEST(StatusReport, TheDueMomentKivoStoredWinsOnlyForItsOwnRequest) {
  Sources sources;
  BlockBytes block = waiting_block(2, scheduler_delay(1, 60, 0));
  const int64_t computed = due_moment_ms(scheduler_delay(1, 60, 0), now_ms);
  put_stored_due(block, {true, now_ms + 5000, request_fingerprint(block)});
  EXPECT_EQ(read_status(block, true, sources.get()).waiting->due_ms, now_ms + 5000);
  // A new request, not yet noticed: the due moment KIVO will work out now.
  put_stored_due(block, {true, now_ms + 5000, request_fingerprint(block) + 1});
  EXPECT_EQ(read_status(block, true, sources.get()).waiting->due_ms, computed);
  // Past due while the program is about to start.
  put_stored_due(block, {true, now_ms - 2000, request_fingerprint(block)});
  EXPECT_NE(status_text(read_status(block, true, sources.get()), now_ms).find(", due now\n"), std::string::npos);
}

TEST(StatusReport, ExitStatusAndFirstLinesByState) {
  const struct {
    const char* what;
    bool resident;
    bool pending;
    int exit_code;
    const char* text_start;
  } rows[] = {
      {"resident, a request waits", true, true, 0, "KIVO is resident (pid 777).\nA request waits: line 2"},
      {"resident, nothing waits", true, false, 3, "KIVO is resident (pid 777).\nNothing waits.\n"},
      {"not resident, nothing waits", false, false, 4, "KIVO is not resident.\nNothing waits.\n"},
      {"not resident, a request kept for the next load", false, true, 4,
       "KIVO is not resident.\nA request waits for KIVO's next load: line 2"},
  };
  for (const auto& row : rows) {
    Sources sources;
    BlockBytes block = waiting_block(2, 1);
    block[block_offset::pending] = row.pending ? 1 : 0;
    const KivoStatus status = read_status(block, row.resident, sources.get());
    EXPECT_EQ(status_exit_code(status), row.exit_code) << row.what;
    EXPECT_EQ(status_text(status, now_ms).rfind(row.text_start, 0), 0u) << row.what << "\n"
                                                                        << status_text(status, now_ms);
    const std::optional<JsonValue> parsed = parse_json(status_json(status, now_ms));
    ASSERT_TRUE(parsed) << row.what;
    EXPECT_EQ((*parsed)["resident"].boolean, row.resident) << row.what;
    EXPECT_EQ((*parsed)["pid"].kind, row.resident ? JsonValue::Kind::number : JsonValue::Kind::null) << row.what;
    EXPECT_EQ((*parsed)["waiting"].kind, row.pending ? JsonValue::Kind::object : JsonValue::Kind::null) << row.what;
  }
}

TEST(StatusReport, ADamagedRequestIsToldNotTrusted) {
  const struct {
    const char* what;
    int offset;
    uint8_t value;
    const char* shown;
    int exit_code;
  } rows[] = {
      {"line byte 0", block_offset::relaunch_text + 22, 0, "A request waits: no schedule", 3},
      {"line byte 11", block_offset::relaunch_text + 22, 11,
       "A request waits: a damaged line number of C:\\JOBS\\NIGHTLY.SKD\n  schedule's command: unknown, the request "
       "names no line of the schedule\n",
       0},
      {"relaunch longer than its field", block_offset::relaunch_length, 200, "A request waits: no schedule", 3},
      {"program name not terminated", block_offset::program_path + 21, 'X',
       "A request waits: line 2 of C:\\JOBS\\NIGHTLY.SKD\n  KIVO refuses it: the program name is empty or not "
       "terminated\n",
       3},
  };
  for (const auto& row : rows) {
    Sources sources;
    BlockBytes block = waiting_block(2, 1);
    ASSERT_EQ(block[block_offset::relaunch_text + 22], 2) << "the line byte's offset";
    if (row.offset == block_offset::program_path + 21) {
      std::fill(block.begin() + block_offset::program_path, block.begin() + block_offset::program_path + 64, 'X');
    }
    block[row.offset] = row.value;
    const KivoStatus status = read_status(block, true, sources.get());
    const std::string text = status_text(status, now_ms);
    EXPECT_NE(text.find(row.shown), std::string::npos) << row.what << "\n" << text;
    EXPECT_EQ(status_exit_code(status), row.exit_code) << row.what;
    EXPECT_TRUE(parse_json(status_json(status, now_ms))) << row.what;
  }
}

TEST(StatusReport, WhatRunsIsShownFromTheJobToItsContinuationMode) {
  const LocalZone zone{"UTC"};
  const std::string nightly_2 = relaunch_text("C:\\JOBS", "NIGHTLY", 2);
  constexpr uint64_t run = 77;
  constexpr int64_t began_ms = 9988770004;  // the relay's moment: 1970-04-26T14:39:30
  const struct {
    const char* what;
    RunRecord record;
    Settlement settled;
    const char* shown;  // nullptr: nothing running
    int exit_code;
    const char* started;  // nullptr: pid and start are null
  } rows[] = {
      {"the job of line 2, before its relay settled",
       {RunPhase::job, 0, job_pid, job_ticks, nightly_2, 0, 0, run},
       {},
       "Running since 1970-01-01T02:46:28+00:00 (pid 4321): line 2 of C:\\JOBS\\NIGHTLY.SKD\n"
       "  schedule's command: C:\\JOBS\\APPEND ONE TWO\n",
       5,
       "1970-01-01T02:46:28+00:00"},
      {"the job of line 2, begun at the relay's moment",
       {RunPhase::job, 0, job_pid, job_ticks, nightly_2, 0, 0, run},
       {run, SettledPhase::began, began_ms, 0},
       "Running since 1970-04-26T14:39:30+00:00 (pid 4321): line 2",
       5,
       "1970-04-26T14:39:30+00:00"},
      {"the job ended, continuation mode follows",
       {RunPhase::job, 0, job_pid, job_ticks + 1, nightly_2, 0, 0, run},
       {run, SettledPhase::ended, began_ms, 0},
       "Continuation mode follows line 2 of C:\\JOBS\\NIGHTLY.SKD\n"
       "  C:\\VELMAK\\VELMAK.EXE VKCM C:\\JOBS NIGHTLY \\x02\n",
       6,
       nullptr},
      {"continuation mode not begun yet",
       {RunPhase::continuation, 0, 0, 0, nightly_2, 0, 0, run},
       {},
       "Continuation mode follows line 2 of C:\\JOBS\\NIGHTLY.SKD\n",
       6,
       nullptr},
      {"continuation mode",
       {RunPhase::continuation, 0, job_pid, job_ticks, nightly_2, 0, 0, run},
       {},
       "(pid 4321): continuation mode after line 2 of C:\\JOBS\\NIGHTLY.SKD\n"
       "  C:\\VELMAK\\VELMAK.EXE VKCM C:\\JOBS NIGHTLY \\x02\n",
       6,
       "1970-01-01T02:46:28+00:00"},
      {"its id now names another process",
       {RunPhase::job, 0, job_pid, job_ticks + 1, "x", 0, 0, run},
       {},
       nullptr,
       3,
       nullptr},
      {"an ended settlement of another run",
       {RunPhase::job, 0, job_pid, job_ticks + 1, nightly_2, 0, 0, run},
       {run + 1, SettledPhase::ended, began_ms, 0},
       nullptr,
       3,
       nullptr},
      {"not started yet", {RunPhase::job, 0, 0, 0, nightly_2, 0, 0, run}, {}, nullptr, 3, nullptr},
  };
  for (const auto& row : rows) {
    Sources sources;
    BlockBytes block = waiting_block(2, 1);
    block[block_offset::pending] = 0;
    put_run_record(block, row.record);
    put_settlement(block, row.settled);
    const KivoStatus status = read_status(block, true, sources.get());
    const std::string text = status_text(status, now_ms);
    EXPECT_EQ(status_exit_code(status), row.exit_code) << row.what;
    const std::optional<JsonValue> parsed = parse_json(status_json(status, now_ms));
    ASSERT_TRUE(parsed) << row.what;
    EXPECT_EQ((*parsed)["state"].text, std::string(status_state(status))) << row.what;
    if (row.shown == nullptr) {
      EXPECT_EQ(text, "KIVO is resident (pid 777).\nNothing waits.\n") << row.what;
      EXPECT_EQ((*parsed)["running"].kind, JsonValue::Kind::null) << row.what;
      EXPECT_EQ((*parsed)["state"].text, "idle") << row.what;
      continue;
    }
    EXPECT_NE(text.find(row.shown), std::string::npos) << row.what << "\n" << text;
    const JsonValue& running = (*parsed)["running"];
    EXPECT_EQ(running["phase"].text, row.exit_code == 5 ? "job" : "continuation") << row.what;
    EXPECT_EQ(running["line"].number, 2) << row.what;
    if (row.started == nullptr) {
      EXPECT_EQ(running["pid"].kind, JsonValue::Kind::null) << row.what;
      EXPECT_EQ(running["started"].kind, JsonValue::Kind::null) << row.what;
    } else {
      EXPECT_EQ(running["pid"].number, job_pid) << row.what;
      EXPECT_EQ(running["started"].text, row.started) << row.what;
    }
  }
}

}  // namespace
