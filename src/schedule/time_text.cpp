// Reading and writing the stored start time and start date texts.
#include "schedule/decimal_text.h"
#include "schedule/time_rules.h"

namespace {

char character_at(std::string_view text, size_t place) { return place < text.size() ? text[place] : '\0'; }

}  // namespace

TimeOfDay read_time_text(std::string_view text) {
  size_t place = character_at(text, 0) == ' ' ? 1 : 0;
  TimeOfDay time;
  time.hour = read_decimal(text, place);
  ++place;  // the separator, whichever it is
  time.minute = read_decimal(text, place);
  const char suffix = character_at(text, place);
  if (suffix == 'P' && time.hour != 12) {
    time.hour = static_cast<int16_t>(time.hour + 12);
  } else if (suffix == 'A' && time.hour == 12) {
    time.hour = 0;
  }
  return time;
}

StoredDate read_date_text(std::string_view text) {
  size_t place = 0;
  StoredDate date;
  date.month = read_decimal(text, place);
  ++place;
  date.day = read_decimal(text, place);
  ++place;
  date.yy = read_decimal(text, place);
  return date;
}

void format_date_text(char (&text)[start_date_size], int month, int day, int yy) {
  put_two_digits(text, month, '0');
  text[2] = '-';
  put_two_digits(text + 3, day, '0');
  text[5] = '-';
  put_two_digits(text + 6, yy, '0');
  text[8] = '\0';
}

void format_time_text(char (&text)[start_time_size], int hour, int minute, char suffix) {
  put_two_digits(text, hour, ' ');
  text[2] = ':';
  put_two_digits(text + 3, minute, '0');
  text[5] = suffix;
  text[6] = '\0';
}
