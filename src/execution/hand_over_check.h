// The hand-over's answer to the editor's question whether a line fits the request.
#pragma once

#include "schedule/schedule_record.h"

// What to tell the user when the request could not hold the line's command,
// nullptr when it can: the rule a program gives set_command_request_rule.
const char* hand_over_problem(const ScheduleRecord& line);
