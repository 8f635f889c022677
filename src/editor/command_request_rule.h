// Whether the resident program's request could hold a command line. The rule
// belongs to the hand-over, a layer above the editor; the COMMAND LINE check
// asks it so that a line the request cannot hold is refused while it can still
// be corrected, not when its turn comes in a cycle. Each program that edits
// lines sets it before the first edit.
#pragma once

#include "schedule/schedule_record.h"

// What to tell the user when the line cannot be handed over, nullptr when it can.
using CommandRequestRule = const char* (*)(const ScheduleRecord& line);

void set_command_request_rule(CommandRequestRule rule);
// The rule's answer; before a rule is set no line is refused.
const char* command_request_problem(const ScheduleRecord& line);
