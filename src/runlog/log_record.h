// The records of the run log VELMAK.LOG: a header, then one entry per hand-over
// of a schedule line to the resident program, oldest first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "schedule/schedule_record.h"

constexpr int log_record_size = 150;
// How the program names the log: base name padded to 8, a dot, the extension.
constexpr char log_file_name[] = "VELMAK  .LOG";
constexpr int log_name_length = 12;
constexpr uint8_t log_marker = 0x26;  // '&'
constexpr int log_marker_offset = 145;
// Offset 147 of a record: the entry's status letter.
constexpr int log_status_offset = 147;
// An entry copies bytes 0 to 146 of the line, up to its how-often field.
constexpr int log_copied_bytes = 147;

// The initials of the viewer's legend: Finished, Waiting, Cancelled.
enum class LogStatus : char { waiting = 'W', finished = 'F', cancelled = 'C' };

struct LogHeader {
  char name[log_name_length + 1] = {'V', 'E', 'L', 'M', 'A', 'K', ' ', ' ', '.', 'L', 'O', 'G', 0};
  uint8_t end_of_text_mark = end_of_text;
  uint8_t filler[log_marker_offset - log_name_length - 2] = {};
  uint8_t marker = log_marker;
  uint8_t tail[log_record_size - log_marker_offset - 1] = {};
};

// The line's fields at their schedule-record offsets; the status letter and two
// zeros stand where the line's how-often field was.
struct LogEntry {
  ProgramType program_type = ProgramType::none;
  uint8_t line_status = 0;  // the line's run mark, copied as it was
  char command_text[command_text_size] = {};
  char start_time[start_time_size] = {};
  char start_date[start_date_size] = {};
  char status = static_cast<char>(LogStatus::waiting);
  uint8_t filler[2] = {};
};

static_assert(sizeof(LogHeader) == log_record_size);
static_assert(offsetof(LogHeader, end_of_text_mark) == 13);
static_assert(offsetof(LogHeader, filler) == 14);
static_assert(offsetof(LogHeader, marker) == log_marker_offset);
static_assert(sizeof(LogEntry) == log_record_size);
static_assert(offsetof(LogEntry, command_text) == offsetof(ScheduleRecord, command_text));
static_assert(offsetof(LogEntry, start_time) == offsetof(ScheduleRecord, start_time));
static_assert(offsetof(LogEntry, start_date) == offsetof(ScheduleRecord, start_date));
static_assert(offsetof(LogEntry, status) == log_status_offset);
