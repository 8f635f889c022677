/*
 * Finds the run behind a run log entry in the history and words its outcome as a text suffix or a
 * JSON member.
 */
#include "skdtext/log_runs.h"

#include "platform/host/iso_moment.h"

namespace {

constexpr size_t minute_length = 16;  // "YYYY-MM-DDTHH:MM"

}  // namespace

std::optional<HistoryRecord> run_of_entry(const std::vector<HistoryRecord>& history, std::string_view command,
                                          std::string_view start) {
  for (auto run = history.rbegin(); run != history.rend(); ++run) {
    // Runs without a due moment are passed over. The cut to 16 characters turns
    // "2027-01-05T03:48:00+01:00" into "2027-01-05T03:48", so seconds and zone do not count in the
    // match.
    if (run->due_ms != 0 && run->command == command && iso_moment(run->due_ms).substr(0, minute_length) == start) {
      return *run;
    }
  }
  return std::nullopt;
}

std::string run_suffix(const HistoryRecord& run) {
  return "  [" + outcome_text(run) + ", started " + iso_moment(run.started_ms) + "]";
}

std::string run_json_member(const HistoryRecord& run) {
  const bool exited = run.outcome == RunOutcome::exited;
  return ",\"run\":{\"started\":\"" + iso_moment(run.started_ms) +
         "\",\"exit_status\":" + (exited ? std::to_string(run.number) : "null") +
         ",\"signal\":" + (exited ? "null" : std::to_string(run.number)) +
         ",\"succeeded\":" + (run.succeeded() ? "true" : "false") + "}";
}
