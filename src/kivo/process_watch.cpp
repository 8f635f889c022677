#include "kivo/process_watch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The kernel's flag of a task in its exit.
constexpr uint64_t exiting_flag = 0x4;

// Fields 3 to 22 of /proc/PID/stat (index 0 the state); empty when there is
// no such process or it has ended already (a zombie waits only for its parent).
std::vector<std::string> live_stat_fields(pid_t pid) {
  if (pid <= 0) {
    return {};
  }
  std::ifstream in{"/proc/" + std::to_string(pid) + "/stat"};
  const std::string stat{std::istreambuf_iterator<char>{in}, {}};
  // The name in parentheses may hold blanks; the fields after it are plain.
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) {
    return {};
  }
  std::istringstream words{stat.substr(name_end + 1)};
  std::vector<std::string> fields;
  for (std::string field; fields.size() < 20 && words >> field;) {
    fields.push_back(field);
  }
  if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") {
    return {};
  }
  return fields;
}

}  // namespace

uint64_t process_start_time(pid_t pid) {
  const std::vector<std::string> fields = live_stat_fields(pid);
  return fields.empty() ? 0 : std::strtoull(fields[19].c_str(), nullptr, 10);
}

bool process_lives_on(pid_t pid) {
  const std::vector<std::string> fields = live_stat_fields(pid);
  return !fields.empty() && (std::strtoull(fields[6].c_str(), nullptr, 10) & exiting_flag) == 0;
}

int watch_process(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }
