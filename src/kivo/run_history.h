// The run history: one record per run of a schedule line, written by the
// run's relay when its program has ended (rules/history_record.h), in
// "history" of the state directory, capped as kivo.log is.
#pragma once

#include <string>
#include <vector>

#include "kivo/rules/history_record.h"

std::string history_path();
// False when the record did not reach the file.
bool append_history(const HistoryRecord& record);
// Oldest first, from history.1 and history; a damaged line, or the last one
// cut short by a crash, is left out.
std::vector<HistoryRecord> read_history();
