// velmak, as installed: makes the user's scheduler directory from the
// installed template on first use, replaces the copy when the template
// changed, and runs that VELMAK.EXE with the same arguments.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "launcher/template_copy.h"
#include "launcher/user_directory.h"
#include "platform/host/shell_interface.h"
#include "platform/host/user_directories.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "velmak: %s.\n", message.c_str());
  return 1;
}

std::optional<std::string> template_dir() {
  std::error_code failed;
  const fs::path own = fs::read_symlink("/proc/self/exe", failed);
  if (failed) {
    return std::nullopt;
  }
  return (own.parent_path() / VELMAK_TEMPLATE_FROM_BIN).lexically_normal().string();
}

// Brings the copy up to date, one launcher at a time: two first starts at
// once must not copy over each other.
bool bring_copy_up_to_date(const std::string& from, const std::string& home, const std::string& stamp,
                           std::string& error) {
  const int lock = open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) {
    error = "cannot lock " + home + ": " + std::strerror(errno);
    if (lock >= 0) {
      close(lock);
    }
    return false;
  }
  const bool done = copy_is_current(home, stamp) || replace_copy(from, home, stamp, error);
  close(lock);
  return done;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::string> from = template_dir();
  if (!from) {
    return fail("cannot find where this program lies (/proc/self/exe)");
  }
  // These words touch nothing on disk: the template's own program answers them.
  if (asks_help_or_version(argc, argv)) {
    const std::string answering = *from + "/VELMAK.EXE";
    execv(answering.c_str(), argv);
    return fail("cannot run " + answering + ": " + std::strerror(errno));
  }
  const std::string home = velmak_data_home();
  if (home.empty()) {
    return fail("no home directory (HOME, XDG_DATA_HOME), so there is no place for the scheduler directory");
  }
  std::string error;
  const std::optional<std::string> stamp = template_stamp(*from, error);
  if (!stamp || !make_user_directories(home, error) || !bring_copy_up_to_date(*from, home, *stamp, error)) {
    return fail(error);
  }
  const std::string program = user_scheduler_dir(home) + "/VELMAK.EXE";
  argv[0] = const_cast<char*>("VELMAK.EXE");
  execv(program.c_str(), argv);
  return fail("cannot run " + program + ": " + std::strerror(errno));
}
