// The time zone local time is read by. velmak, KIVO and skdtext must read it
// alike: the same start means another moment in another zone.
#pragma once

#include <string>

inline constexpr const char* zone_variable = "TZ";

// TZ when set (without a leading ':'), else the system's zone as the tzdata
// name /etc/localtime leads to, else "UTC", as the C library reads none.
std::string zone_name();
// The two read local time alike: the same name, or the same tzdata file.
bool same_zone(const std::string& first, const std::string& second);
// A name of the system's tzdata (Europe/Berlin) or a POSIX TZ string (CET-1CEST).
bool is_zone_value(const std::string& value);
// Local time is read by the zone from now on, here and in the programs started from here.
void use_zone(const std::string& value);
