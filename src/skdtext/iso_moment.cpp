#include "skdtext/iso_moment.h"

#include <cstdio>
#include <cstdlib>

std::string iso_moment(const std::tm& wall) {
  const long offset_minutes = wall.tm_gmtoff / 60;
  const long whole = std::labs(offset_minutes);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", wall.tm_year + 1900, wall.tm_mon + 1,
                wall.tm_mday, wall.tm_hour, wall.tm_min, wall.tm_sec, offset_minutes < 0 ? '-' : '+', whole / 60,
                whole % 60);
  return text;
}
