#include "platform/host/iso_moment.h"

#include <cstdio>
#include <ctime>

std::string iso_moment(int64_t moment_ms, IsoForm form) {
  // Floor division: a moment before the epoch still names its own second.
  const int64_t milliseconds = (moment_ms % 1000 + 1000) % 1000;
  const std::time_t moment = static_cast<std::time_t>((moment_ms - milliseconds) / 1000);
  std::tm fields{};
  if (localtime_r(&moment, &fields) == nullptr) {
    return "?";
  }
  const char pattern[] = {'%', 'Y', '-', '%', 'm', '-', '%', 'd', form.date_time_separator,
                          '%', 'H', ':', '%', 'M', ':', '%', 'S', '\0'};
  char text[80] = {};
  size_t length = std::strftime(text, sizeof text, pattern, &fields);
  if (form.milliseconds) {
    length += static_cast<size_t>(
        std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(milliseconds)));
  }
  if (form.zone) {
    const long offset_minutes = fields.tm_gmtoff / 60;
    const long magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;
    std::snprintf(text + length, sizeof text - length, "%c%02ld:%02ld", offset_minutes < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
  }
  return text;
}
