// The drive map the resident program loaded with, kept beside its block: the
// resident may have been started by a service manager with another
// environment than the scheduler's, and must find each program where the
// scheduler found it.
#pragma once

#include <optional>
#include <string>

// The file "drives" in the state directory; it records the zone the
// resident reads local time by as well, in a TZ= line.
std::string resident_drives_path();
// Replaces the file at once with the present map, one X=/host/root line per
// mapped drive (0600); false with why.
bool record_resident_drives(std::string& error);
// Maps the drives as the resident recorded them (each at its root), so that
// what it holds is read the way it reads it; false, with the map untouched,
// when no record is there.
bool map_resident_drives();
// The zone the resident recorded; nullopt when none is recorded.
std::optional<std::string> resident_zone();
