// START DATE: a typed date, month or day first as the country has it, stored month first.
#include <cstring>

#include "common/types.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "schedule/decimal_text.h"
#include "schedule/schedule_table.h"
#include "schedule/time_rules.h"
#include "screen/messages.h"
#include "screen/prompts.h"

namespace {

constexpr int month_lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool is_date_separator(char c) { return c == '/' || c == '-' || c == country_settings.date_separator; }

// One or two digits; false when there is none.
bool read_number(const char*& text, int& number) {
  if (!is_digit(text[0])) {
    return false;
  }
  number = text[0] - '0';
  ++text;
  if (is_digit(text[0])) {
    number = number * 10 + (text[0] - '0');
    ++text;
  }
  return true;
}

struct TypedDate {
  int month = 0;
  int day = 0;
  int yy = 0;
  char separator = '-';
};

bool parse_date(const char* text, TypedDate& date) {
  while (*text == ' ') {
    ++text;
  }
  int first = 0;
  int second = 0;
  if (!read_number(text, first) || !is_date_separator(text[0])) {
    return false;
  }
  date.separator = text[0];
  ++text;
  if (!read_number(text, second)) {
    return false;
  }
  if (text[0] == '\0') {
    date.yy = current_two_digit_year();
  } else if (!is_date_separator(text[0])) {
    return false;
  } else {
    ++text;
    // Whatever follows the year is ignored.
    if (!read_number(text, date.yy)) {
      return false;
    }
  }
  date.month = country_settings.date_order == 0 ? first : second;
  date.day = country_settings.date_order == 0 ? second : first;
  return valid_month(date.month) == 0 && valid_day(date.month, date.day) == 0;
}

}  // namespace

int16_t valid_month(int month) { return month >= 1 && month <= 12 ? 0 : -1; }

int16_t valid_day(int month, int day) {
  if (valid_month(month) != 0) {
    return -1;
  }
  return day >= 1 && day <= month_lengths[month - 1] ? 0 : -1;
}

int16_t check_date_field() {
  ScheduleRecord& line = schedule_table.lines[editor.current_line];
  if (is_continue_line(line)) {
    show_error(msg::date_on_continue_line);
    return 1;
  }
  TypedDate date;
  if (!parse_date(line_editor.edit_buffer, date)) {
    return msg::illegal_date;
  }
  // A warning only: the date is stored all the same.
  if (date_is_before_today(date.month, date.day, date.yy)) {
    show_error(msg::date_has_passed);
  }
  char stored[start_date_size] = {};
  put_two_digits(stored, date.month, '0');
  stored[2] = date.separator;
  put_two_digits(stored + 3, date.day, '0');
  stored[5] = date.separator;
  put_two_digits(stored + 6, date.yy, '0');
  std::memcpy(line.start_date, stored, sizeof stored);
  editor.changes_made = 1;
  return 1;
}
