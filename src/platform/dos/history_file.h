// Where the resident's run history lies and how it is read back: "history"
// of the state directory and the "history.1" it rotated into (the resident's
// relays write it).
#pragma once

#include <string>
#include <vector>

#include "platform/dos/history_record.h"

std::string history_path();
// Oldest first, from history.1 and history; a damaged line, or the last one
// cut short by a crash, is left out.
std::vector<HistoryRecord> read_history();
