#include "platform/host/iso_moment.h"

#include <cstdio>
#include <ctime>

std::string iso_moment(int64_t moment_ms) {
  // Floor division: a moment before the epoch still names its own second.
  const int64_t seconds = moment_ms / 1000 - (moment_ms % 1000 < 0 ? 1 : 0);
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (localtime_r(&moment, &fields) == nullptr) {
    return "?";
  }
  char text[64] = {};
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
  const long offset_minutes = fields.tm_gmtoff / 60;
  const long magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;
  std::snprintf(text + length, sizeof text - length, "%c%02ld:%02ld", offset_minutes < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return text;
}
