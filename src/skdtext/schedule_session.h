// skdtext works on a schedule file named by a host path. Its directory becomes
// the current DOS directory and the file the current schedule, so the file
// layer, the field checks, the engine and the save see it as velmak does.
#pragma once

#include <optional>
#include <string>

// The reason when the file cannot be worked on this way: a name that is no
// schedule name, a directory that is missing or lies on no DOS drive.
std::optional<std::string> open_schedule_session(const std::string& host_file);
