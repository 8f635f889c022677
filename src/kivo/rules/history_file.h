// Where the run history lies and how it is read back: "history" of the state
// directory and the "history.1" it rotated into (the writer is the relay's,
// run_history.h).
#pragma once

#include <string>
#include <vector>

#include "kivo/rules/history_record.h"

std::string history_path();
// Oldest first, from history.1 and history; a damaged line, or the last one
// cut short by a crash, is left out.
std::vector<HistoryRecord> read_history();
