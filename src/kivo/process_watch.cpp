#include "kivo/process_watch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

uint64_t process_start_time(pid_t pid) {
  if (pid <= 0) {
    return 0;
  }
  std::ifstream in{"/proc/" + std::to_string(pid) + "/stat"};
  const std::string stat{std::istreambuf_iterator<char>{in}, {}};
  // The name in parentheses may hold blanks; the fields after it are plain.
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) {
    return 0;
  }
  std::istringstream fields{stat.substr(name_end + 1)};
  std::string state;
  fields >> state;
  // A zombie has ended already; only its parent's wait is missing.
  if (state == "Z" || state == "X") {
    return 0;
  }
  // Field 22 of the line; the state is field 3.
  std::string field;
  for (int index = 4; index <= 22 && fields >> field; ++index) {
  }
  return fields ? std::strtoull(field.c_str(), nullptr, 10) : 0;
}

int watch_process(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }
