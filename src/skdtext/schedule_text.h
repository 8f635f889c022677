// A schedule as text: one line per schedule line, the fields in their stored
// forms, so that the text is the same whatever country the user is in.
//
//   # velmak schedule WEEK.SKD
//   10:00P  06-15-88  D      due   C:\UTIL\BACKUP /A
//   C       -         -      due   C:\BAT\CLEANUP
//
// Start time, start date, how often and run mark, separated by blanks or tabs,
// then the command to the end of the line. "-" is an empty field. Blank lines
// and lines whose first character other than a blank is "#" are comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "schedule/schedule_record.h"

// A schedule line of a text, its fields as written in code page 437, an
// empty field for "-", letters not yet upper case.
struct TextLine {
  int number = 0;  // line of the text, from 1
  std::string time;
  std::string date;
  std::string how_often;
  std::string command;
  bool has_run = false;  // the run mark "ran"
};

struct TextReading {
  std::vector<TextLine> lines;
  int bad_line = 0;  // 0 when the text was read whole; else the line it stopped at
  std::string problem;
};

// The schedule lines of a text; at most ten, as a schedule holds.
TextReading read_schedule_text(std::string_view text);

// The first line of the text of a schedule named by its padded name.
std::string schedule_text_title(const char* padded_name);
// One line of the text for a schedule line (UTF-8, no line end).
std::string schedule_text_line(const ScheduleRecord& line);
// The stored start time without its leading blank ("9:05A"), or "C".
std::string time_as_written(const ScheduleRecord& line);
// "due" or "ran".
const char* run_mark_word(const ScheduleRecord& line);
