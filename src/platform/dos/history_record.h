// One run of a schedule line as the run history keeps it: a line of text of
// its own, tab-separated fields, so that a record is whole or absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class RunOutcome { exited, signalled };

struct HistoryRecord {
  uint64_t run = 0;  // the run record's id
  std::string schedule_dir;
  std::string schedule;  // base name
  int line = 0;          // 1 to 10; 0 when the request named none
  std::string command;   // as the schedule file has it; empty when it could not be read
  std::string program;   // as it was started: the program and its arguments
  int64_t due_ms = 0;    // 0 when unknown
  int64_t started_ms = 0;
  int64_t ended_ms = 0;
  RunOutcome outcome = RunOutcome::exited;
  int number = 0;  // the exit status or the signal

  bool succeeded() const { return outcome == RunOutcome::exited && number == 0; }
};

// "exit status 3" or "killed by signal 9", with ", FAILED" for every end but status 0.
std::string outcome_text(const HistoryRecord& record);

// The line without its line feed.
std::string history_line(const HistoryRecord& record);
// nullopt for a line that is not one of ours, or damaged.
std::optional<HistoryRecord> parse_history_line(std::string_view line);
