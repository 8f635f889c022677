#include "skdtext/line_damage.h"

#include <cstring>
#include <string_view>

#include "editor/field_checks.h"
#include "schedule/decimal_text.h"
#include "schedule/time_rules.h"

namespace {

template <size_t N>
bool terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

}  // namespace

bool printable(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < ' ') {
      return false;
    }
  }
  return true;
}

bool sound_time(std::string_view time) {
  if (time.size() != 6 || !(time[0] == ' ' || is_digit(time[0])) || !is_digit(time[1]) || is_digit(time[2]) ||
      time[2] == ' ' || !is_digit(time[3]) || !is_digit(time[4]) || (time[5] != 'A' && time[5] != 'P')) {
    return false;
  }
  const int hour = (time[0] == ' ' ? 0 : time[0] - '0') * 10 + (time[1] - '0');
  const int minute = (time[3] - '0') * 10 + (time[4] - '0');
  return hour <= 12 && minute <= 59;
}

bool sound_date(std::string_view date) {
  if (date.size() != 8 || date[2] != date[5] || date[2] == ' ' || is_digit(date[2])) {
    return false;
  }
  for (const int at : {0, 1, 3, 4, 6, 7}) {
    if (!is_digit(date[static_cast<size_t>(at)])) {
      return false;
    }
  }
  const StoredDate read = read_date_text(date);
  return valid_day(read.month, read.day) == 0;
}

namespace {

bool sound_how_often(std::string_view rule) {
  if (rule.empty()) {
    return true;
  }
  if (rule[0] == 'D' || rule[0] == 'W') {
    return rule.size() == 1 || rule[1] != ' ';
  }
  if (rule.size() != 2 || !is_digit(rule[0]) || !is_digit(rule[1])) {
    return false;
  }
  const int days = (rule[0] - '0') * 10 + (rule[1] - '0');
  return days >= 1 && days <= 31;
}

}  // namespace

std::optional<std::string> line_damage(const ScheduleRecord& line, bool first_line) {
  if (line.program_type != ProgramType::com && line.program_type != ProgramType::exe &&
      line.program_type != ProgramType::bat) {
    return "its program type is none of .COM, .EXE and .BAT";
  }
  if (line.run_mark != RunMark::due && line.run_mark != RunMark::has_run) {
    return "its run mark is neither due nor ran";
  }
  if (!terminated(line.command_text) || !terminated(line.start_time) || !terminated(line.start_date) ||
      !terminated(line.how_often)) {
    return "a field runs past its end";
  }
  const std::string_view command = field_text(line.command_text);
  if (command.empty() || command.find('\\') == std::string_view::npos || !printable(command)) {
    return "its command is no program path";
  }
  if (is_continue_line(line)) {
    if (first_line || line.start_time[1] != '\0') {
      return "its start time is no time";
    }
    if (line.start_date[0] != '\0' || line.how_often[0] != '\0') {
      return "a continue line with a date or a repeat";
    }
    return std::nullopt;
  }
  if (!sound_time(field_text(line.start_time))) {
    return "its start time is no time";
  }
  if (!sound_date(field_text(line.start_date))) {
    return "its start date is no date";
  }
  if (!sound_how_often(field_text(line.how_often))) {
    return "its repeat is none of D, W and 1 to 31 days";
  }
  return std::nullopt;
}
