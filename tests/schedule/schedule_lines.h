// Schedule lines and present moments for the schedule tests.
#pragma once

#include <cstring>
#include <string>

#include "common/types.h"
#include "schedule/schedule_record.h"

// Copies text into a field, cut to leave its NUL; the field starts all zero.
template <size_t N>
void put_field(char (&field)[N], const char* text) {
  std::memcpy(field, text, strnlen(text, N - 1));
}

inline ScheduleRecord make_line(const char* time, const char* date, const char* how_often = "",
                                const char* command = "C:\\UTIL\\BACKUP /A") {
  ScheduleRecord line;
  line.program_type = ProgramType::exe;
  put_field(line.command_text, command);
  put_field(line.start_time, time);
  put_field(line.start_date, date);
  put_field(line.how_often, how_often);
  return line;
}

inline ScheduleRecord continue_line(const char* command = "C:\\BAT\\CLEANUP") {
  ScheduleRecord line = make_line("C", "", "", command);
  line.program_type = ProgramType::bat;
  return line;
}

// The present moment as get_key would leave it (full year, 24-hour hour).
inline CurrentTime moment(int year, int month, int day, int hour24, int minute) {
  CurrentTime now;
  now.year = static_cast<int16_t>(year - 1900);
  now.month = static_cast<int16_t>(month);
  now.day = static_cast<int16_t>(day);
  now.hhmm = static_cast<int16_t>(hour24 * 100 + minute);
  now.hour = static_cast<int16_t>(hour24 % 12 == 0 ? 12 : hour24 % 12);
  now.minute = static_cast<int16_t>(minute);
  now.suffix = hour24 < 12 ? 'A' : 'P';
  return now;
}

inline std::string record_bytes(const ScheduleRecord& line) {
  return std::string(reinterpret_cast<const char*>(&line), sizeof line);
}
