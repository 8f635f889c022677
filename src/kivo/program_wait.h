// The wait of a relay for the program it started: its lines logged as they
// come, until its end.
#pragma once

#include <sys/types.h>

#include <optional>

#include "kivo/kivo_log.h"
#include "kivo/output_capture.h"

// The program's wait status once it has ended and is reaped; nullopt when
// limit_ms (-1: none) passed first, the program still running.
std::optional<int> log_until_end(OutputCapture& output, KivoLog& log, pid_t program, int limit_ms);
