// What became of a finished entry of the run log: the run of it that KIVO's
// run history holds, found by the entry's command and the start it was handed
// over for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/history_record.h"

// The latest run of command that fell due in the minute start ("YYYY-MM-DDTHH:MM",
// local); nullopt when the history holds none.
std::optional<HistoryRecord> run_of_entry(const std::vector<HistoryRecord>& history, std::string_view command,
                                          std::string_view start);
// "  [exit status 3, FAILED, started 2027-01-05T03:48:00+01:00]"
std::string run_suffix(const HistoryRecord& run);
// ",\"run\":{...}" with the run's start, exit status or signal and whether it succeeded.
std::string run_json_member(const HistoryRecord& run);
