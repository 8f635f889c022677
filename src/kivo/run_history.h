// The run history's writer: one record per run of a schedule line, appended
// by the run's relay when its program has ended (rules/history_file.h reads
// it), capped as kivo.log is.
#pragma once

#include "kivo/rules/history_file.h"
#include "kivo/rules/history_record.h"

// False when the record did not reach the file.
bool append_history(const HistoryRecord& record);
