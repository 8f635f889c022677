// The schedule line a relaunch text names: " VKCM <dir> <base> <line byte>".
#pragma once

#include <string>

struct RelaunchTarget {
  std::string directory;
  std::string base;
  int line = 0;       // 1 to 10; 0 when the line byte names no line
  std::string error;  // set when the text names no schedule or no line
};

RelaunchTarget relaunch_target(const std::string& relaunch_text);
