// The run history's writer: one record per run of a schedule line, appended
// by the run's relay when its program has ended (rules/history_file.h reads
// it), capped as kivo.log is.
#pragma once

#include "kivo/rules/resident_state.h"
#include "kivo/run_facts.h"
#include "platform/dos/history_file.h"
#include "platform/dos/history_record.h"

// The run of a schedule line as its history keeps it; the command is looked
// up now (the relay does it with the program long begun, so that the lookup
// never delays a start).
HistoryRecord history_record(const RunFacts& facts, const Settlement& settlement, int64_t ended_ms);
// False when the record did not reach the file.
bool append_history(const HistoryRecord& record);
