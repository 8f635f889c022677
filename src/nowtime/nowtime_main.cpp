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
#include <optional>

namespace {

constexpr char usage[] =
    "Usage: nowtime    the date and time as one line on standard output\n"
    "       nowtime -h | --help | -V | --version\n"
    "Every other argument is ignored. Exit status 0 when the stamp was written, 1 when not.\n";

bool is_one_of(const char* word, const char* first, const char* second) {
  return std::strcmp(word, first) == 0 || std::strcmp(word, second) == 0;
}

// The one answer that is not a stamp: a word every Linux command takes alone.
std::optional<const char*> about_text(int argc, char** argv) {
  if (argc != 2) {
    return std::nullopt;
  }
  if (is_one_of(argv[1], "-h", "--help")) {
    return usage;
  }
  if (is_one_of(argv[1], "-V", "--version")) {
    return "nowtime " NOWTIME_VERSION "\nCopyright (c) 2026 the velmak authors. MIT License: see the LICENSE file.\n";
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that went away must give an error message, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);

  if (const std::optional<const char*> text = about_text(argc, argv)) {
    if (const int error = write_text(STDOUT_FILENO, *text); error != 0) {
      std::fprintf(stderr, "nowtime: cannot write to standard output: %s\n", std::strerror(error));
      return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
  }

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
