#include "nowtime/stamp_format.h"

#include <chrono>
#include <string_view>

namespace {

constexpr std::string_view day_names = "SunMonTueWedThuFriSat";
constexpr std::string_view month_names = "JanFebMarAprMayJunJulAugSepOctNovDec";

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

char* put_name(char* out, std::string_view table, unsigned index) {
  return out + table.substr(index * 3, 3).copy(out, 3);
}

char* put_digits(char* out, int value, int width) {
  for (int place = width - 1; place >= 0; --place) {
    out[place] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + width;
}

}  // namespace

std::optional<StampText> format_stamp(const StampMoment& moment) {
  const StampDate& date = moment.date;
  const StampTime& time = moment.time;
  // Range checks first: std::chrono::month and day keep only a byte of the value.
  if (!in_range(date.year, 0, 9999) || !in_range(date.month, 1, 12) || !in_range(date.day, 1, 31) ||
      !in_range(time.hour, 0, 23) || !in_range(time.minute, 0, 59) || !in_range(time.second, 0, 59)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day calendar{std::chrono::year{date.year},
                                             std::chrono::month{static_cast<unsigned>(date.month)},
                                             std::chrono::day{static_cast<unsigned>(date.day)}};
  if (!calendar.ok()) {
    return std::nullopt;
  }
  const std::chrono::weekday weekday{std::chrono::sys_days{calendar}};

  StampText text{};
  char* out = text.data();
  *out++ = '\r';
  *out++ = '\n';
  out = put_name(out, day_names, weekday.c_encoding());
  *out++ = ' ';
  out = put_name(out, month_names, static_cast<unsigned>(date.month - 1));
  *out++ = ' ';
  out = put_digits(out, date.day, 2);
  *out++ = ' ';
  out = put_digits(out, time.hour, 2);
  *out++ = ':';
  out = put_digits(out, time.minute, 2);
  *out++ = ':';
  out = put_digits(out, time.second, 2);
  *out++ = ' ';
  out = put_digits(out, date.year, 4);
  // The line ends in LF alone although it began with CR LF.
  *out = '\n';
  return text;
}
