#include "skdtext/schedule_text.h"

#include <cstdio>
#include <optional>

#include "platform/dos/dos_names.h"
#include "platform/host/cp437.h"
#include "skdtext/text_encoding.h"

namespace {

constexpr char empty_field[] = "-";
constexpr char due_word[] = "due";
constexpr char ran_word[] = "ran";
constexpr char comment_mark = '#';

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool equal_ignoring_case(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) {
    return false;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != word[i]) {
      return false;
    }
  }
  return true;
}

// The next blank-separated word of rest, taken off it.
std::string_view take_word(std::string_view& rest) {
  size_t start = 0;
  while (start < rest.size() && is_blank(rest[start])) {
    ++start;
  }
  size_t end = start;
  while (end < rest.size() && !is_blank(rest[end])) {
    ++end;
  }
  const std::string_view word = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return word;
}

std::string field_of(std::string_view word) { return word == empty_field ? std::string() : std::string(word); }

std::string shown_or_empty(std::string_view field) { return field.empty() ? empty_field : std::string(field); }

// The schedule line a text line holds; the problem when it holds none.
std::optional<std::string> read_line(std::string_view text, TextLine& line) {
  const std::string_view time = take_word(text);
  const std::string_view date = take_word(text);
  const std::string_view how_often = take_word(text);
  const std::string_view mark = take_word(text);
  while (!text.empty() && is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_blank(text.back())) {
    text.remove_suffix(1);
  }
  if (text.empty()) {
    return "A LINE IS START TIME, START DATE, HOW OFTEN, RUN MARK AND COMMAND";
  }
  if (equal_ignoring_case(mark, ran_word)) {
    line.has_run = true;
  } else if (!equal_ignoring_case(mark, due_word)) {
    return "THE RUN MARK IS \"due\" OR \"ran\"";
  }
  line.time = field_of(time);
  line.date = field_of(date);
  line.how_often = field_of(how_often);
  line.command = text;
  return std::nullopt;
}

}  // namespace

TextReading read_schedule_text(std::string_view text) {
  TextReading reading;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!row.empty() && row.back() == '\r') {
      row.remove_suffix(1);
    }
    std::string_view first = row;
    const std::string_view word = take_word(first);
    if (word.empty() || word.front() == comment_mark) {
      continue;
    }
    const std::optional<std::string> bytes = cp437_from_utf8(row);
    TextLine line;
    line.number = number;
    std::optional<std::string> problem;
    if (!bytes) {
      problem = "NOT UTF-8, OR A CHARACTER THE PC CANNOT SHOW";
    } else if (reading.lines.size() == static_cast<size_t>(max_schedule_lines)) {
      problem = "A SCHEDULE HOLDS AT MOST TEN LINES";
    } else {
      problem = read_line(*bytes, line);
    }
    if (problem) {
      reading.bad_line = number;
      reading.problem = *problem;
      return reading;
    }
    reading.lines.push_back(line);
  }
  return reading;
}

std::string schedule_text_title(const char* padded_name) {
  return "# velmak schedule " + trim_padded_name(padded_name);
}

std::string time_as_written(const ScheduleRecord& line) {
  std::string_view time = field_text(line.start_time);
  while (!time.empty() && time.front() == ' ') {
    time.remove_prefix(1);
  }
  return std::string(time);
}

const char* run_mark_word(const ScheduleRecord& line) {
  return line.run_mark == RunMark::has_run ? ran_word : due_word;
}

std::string schedule_text_line(const ScheduleRecord& line) {
  char fields[64];
  std::snprintf(fields, sizeof fields, "%-6s  %-8s  %-5s  %-4s  ", shown_or_empty(time_as_written(line)).c_str(),
                shown_or_empty(field_text(line.start_date)).c_str(), shown_or_empty(field_text(line.how_often)).c_str(),
                run_mark_word(line));
  return fields + utf8_from_cp437(field_text(line.command_text));
}
