// Moments as ISO 8601 local time with the zone: 2026-12-25T22:00:00+01:00.
#pragma once

#include <ctime>
#include <string>

// A wall time as mktime or localtime_r filled it (tm_gmtoff set).
std::string iso_moment(const std::tm& wall);
