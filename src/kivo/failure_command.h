// The command on failure (ON_FAILURE= in the configuration file, or
// VELMAK_ON_FAILURE): run when a job ends with a status other than 0 or by a
// signal, in a process of its own beside the relay, so that it never delays
// the cycle; under a time limit, logged under "<source> on failure".
#pragma once

#include <deque>
#include <string>

#include "kivo/kivo_log.h"
#include "platform/dos/history_record.h"

// Past this the command is killed, and the log says so.
inline constexpr int failure_command_limit_ms = 60000;

// Nothing happens without a command set. It is given VELMAK_JOB (the program
// and its arguments), VELMAK_SCHEDULE, VELMAK_LINE, VELMAK_EXIT_STATUS or
// VELMAK_SIGNAL, and VELMAK_OUTPUT, a file with the job's last lines.
void run_failure_command(const std::string& source, const HistoryRecord& run, const std::deque<std::string>& last_lines,
                         KivoLog& log);
