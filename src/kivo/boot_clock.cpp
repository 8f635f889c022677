#include "kivo/boot_clock.h"

#include <unistd.h>

#include <fstream>
#include <string>

int64_t boot_ticks_to_host_ms(uint64_t ticks) {
  std::ifstream stat{"/proc/stat"};
  std::string key;
  int64_t boot_seconds = 0;
  while (stat >> key) {
    if (key == "btime") {
      stat >> boot_seconds;
      break;
    }
  }
  const long ticks_per_second = sysconf(_SC_CLK_TCK);
  if (boot_seconds <= 0 || ticks_per_second <= 0) {
    return 0;
  }
  return boot_seconds * 1000 + static_cast<int64_t>(ticks * 1000 / static_cast<uint64_t>(ticks_per_second));
}
