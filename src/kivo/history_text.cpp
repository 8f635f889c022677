/*
 * Turns history records into text lines or JSON objects. Each format has a function for one entry
 * and one that joins the entries in the order given, so the caller decides order and number. Both
 * share the helper for the run time, so they agree on how long a run took.
 */
#include "kivo/history_text.h"

#include <algorithm>
#include <cstdio>

#include "kivo/rules/job_paths.h"
#include "kivo/rules/status_forms.h"
#include "platform/host/iso_moment.h"
#include "platform/host/json_string.h"

namespace {

// Whole seconds and a remainder padded to three digits: 61004 becomes "61.004". The value must not
// be negative, or the remainder would carry its own minus sign; ran_ms sees to that.
std::string seconds_text(int64_t ms) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%lld.%03d", static_cast<long long>(ms / 1000), static_cast<int>(ms % 1000));
  return text;
}

// A clock set back during the run can put the end before the start; the run then counts as 0 ms.
int64_t ran_ms(const HistoryRecord& record) { return std::max<int64_t>(record.ended_ms - record.started_ms, 0); }

std::string schedule_file(const HistoryRecord& record) {
  return dos_join(record.schedule_dir, record.schedule + ".SKD");
}

}  // namespace

std::string history_entry_text(const HistoryRecord& record) {
  std::string text = iso_moment(record.started_ms) + "  " + outcome_text(record) + "  ran " +
                     seconds_text(ran_ms(record)) + " s  line " + std::to_string(record.line) + " of " +
                     shown_text(schedule_file(record)) + ": " +
                     shown_text(record.command.empty() ? record.program : record.command);
  // A due moment of 0 stands for none: the text leaves it out and the JSON gives null.
  if (record.due_ms != 0) {
    text += "  (due " + iso_moment(record.due_ms) + ")";
  }
  return text;
}

std::string history_entry_json(const HistoryRecord& record) {
  // Decides which of exit_status and signal holds the number; the other is null. A run that exited
  // with 0 gives "exit_status":0 and "signal":null, so a script can tell the cases apart without
  // reading text.
  const bool exited = record.outcome == RunOutcome::exited;
  return "{\"schedule_dir\":" + json_string(record.schedule_dir, JsonCharacters::ascii) +
         ",\"schedule\":" + json_string(record.schedule, JsonCharacters::ascii) +
         ",\"line\":" + std::to_string(record.line) +
         ",\"command\":" + json_string(record.command, JsonCharacters::ascii) +
         ",\"program\":" + json_string(record.program, JsonCharacters::ascii) +
         ",\"due\":" + (record.due_ms != 0 ? "\"" + iso_moment(record.due_ms) + "\"" : std::string{"null"}) +
         ",\"started\":\"" + iso_moment(record.started_ms) + "\",\"ended\":\"" + iso_moment(record.ended_ms) +
         "\",\"ran_ms\":" + std::to_string(ran_ms(record)) +
         ",\"exit_status\":" + (exited ? std::to_string(record.number) : "null") +
         ",\"signal\":" + (exited ? "null" : std::to_string(record.number)) +
         ",\"succeeded\":" + (record.succeeded() ? "true" : "false") + "}";
}

std::string history_text(const std::vector<HistoryRecord>& records) {
  // Only the text form has a sentence for an empty history; the JSON form keeps its shape with an
  // empty array.
  if (records.empty()) {
    return "No run recorded.\n";
  }
  std::string text;
  for (const HistoryRecord& record : records) {
    text += history_entry_text(record) + "\n";
  }
  return text;
}

std::string history_json(const std::vector<HistoryRecord>& records) {
  std::string json = "{\"runs\":[";
  for (size_t i = 0; i < records.size(); ++i) {
    // The comma goes before each entry but the first, since JSON allows none after the last.
    json += (i == 0 ? "" : ",") + history_entry_json(records[i]);
  }
  return json + "]}\n";
}
