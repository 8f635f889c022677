// Telling a damaged schedule line from one the editor could have written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "schedule/schedule_record.h"

// No control character: what the field editor lets through.
bool printable(std::string_view text);
// " 9:05A", "12:30P": the start time form the checks store.
bool sound_time(std::string_view time);
// "06-15-88": the start date form, a day that exists (February up to 29).
bool sound_date(std::string_view date);
// Why the line is none the editor writes; nullopt for a sound line.
std::optional<std::string> line_damage(const ScheduleRecord& line, bool first_line);
