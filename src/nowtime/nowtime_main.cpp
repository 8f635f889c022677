// nowtime: writes the local date and time as one line to standard output, for
// batch jobs that stamp their own logs (nowtime >> STAMPS.TXT).

#include "nowtime/clock_offset.h"
#include "nowtime/clock_source.h"
#include "nowtime/host_clock.h"
#include "nowtime/stamp_format.h"
#include "nowtime/stamp_output.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Arguments are ignored.
int main() {
  // A reader that went away must give an error message, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);

  const ClockOffset offset = resolve_clock_offset(std::getenv(clock_offset_variable));
  if (!offset.warning.empty()) {
    std::fprintf(stderr, "%s\n", offset.warning.c_str());
  }

  HostClock clock{offset.seconds};
  const auto text = format_stamp(read_moment(clock));
  if (!text) {
    std::fputs("nowtime: the clock reading cannot be shown\n", stderr);
    return EXIT_FAILURE;
  }
  if (const int error = write_stamp(STDOUT_FILENO, *text); error != 0) {
    std::fprintf(stderr, "nowtime: cannot write to standard output: %s\n", std::strerror(error));
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
