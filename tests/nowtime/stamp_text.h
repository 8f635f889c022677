#pragma once

#include "nowtime/stamp_format.h"

#include <string>

inline std::string stamp_string(const StampText& text) { return {text.begin(), text.end()}; }

// The 24 characters between the leading CR LF and the closing LF.
inline std::string stamp_line(const std::string& line) { return "\r\n" + line + "\n"; }
