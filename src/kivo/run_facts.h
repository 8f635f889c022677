// What a start is, as its relay records it when the program has ended.
#pragma once

#include <cstdint>
#include <string>

struct RunFacts {
  uint64_t run = 0;      // the run record's id
  bool job = true;       // a schedule line's program; false for continuation mode
  std::string source;    // "job 3"
  std::string name;      // the program and its arguments, as the log shows them
  std::string relaunch;  // the request's relaunch text: the schedule and its line
  int64_t due_ms = 0;    // the moment it fell due, scheduler clock; 0 for continuation mode
};
