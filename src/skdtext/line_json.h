// One schedule line as a JSON object, the same in every answer of skdtext.
#pragma once

#include <string>

#include "schedule/schedule_record.h"

// number: the line's place in the file, from 1.
std::string json_line(const ScheduleRecord& line, int number);
