// The command text of one line of a schedule file, read by the scheduler
// program's own schedule reader through the DOS drive map.
#pragma once

#include <string>

#include "kivo/status_report.h"

// directory: a DOS path with its drive; base: the schedule's name without ".SKD"; line: 1 to 10.
ScheduleCommand read_schedule_command(const std::string& directory, const std::string& base, int line);
