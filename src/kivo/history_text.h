// The run history as "kivo --history" and "kivo --status" show it: lines for
// a person, JSON for a script.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/history_record.h"

// One line, without its line feed: the real start, the outcome, how long it
// ran, the schedule line and its command, the due moment.
std::string history_entry_text(const HistoryRecord& record);
std::string history_entry_json(const HistoryRecord& record);
// Both end with a line feed; newest last.
std::string history_text(const std::vector<HistoryRecord>& records);
std::string history_json(const std::vector<HistoryRecord>& records);
