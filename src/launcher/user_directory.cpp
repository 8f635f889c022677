#include "launcher/user_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : value;
}

bool make_directory(const std::string& path, std::string& error) {
  if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      return true;
    }
    errno = ENOTDIR;
  }
  error = "cannot make the directory " + path + ": " + std::strerror(errno);
  return false;
}

}  // namespace

std::string velmak_home() {
  const std::string data_home = variable("XDG_DATA_HOME");
  if (!data_home.empty()) {
    return data_home + "/velmak";
  }
  const std::string home = variable("HOME");
  return home.empty() ? std::string{} : home + "/.local/share/velmak";
}

std::string user_scheduler_dir(const std::string& home) { return home + "/VELMAK"; }

bool make_user_directories(const std::string& home, std::string& error) {
  // The data directory above is the user's own; it gets the usual mode.
  std::error_code failed;
  std::filesystem::create_directories(std::filesystem::path(home).parent_path(), failed);
  if (failed) {
    error = "cannot make the directory " + std::filesystem::path(home).parent_path().string() + ": " + failed.message();
    return false;
  }
  return make_directory(home, error) && make_directory(user_scheduler_dir(home), error);
}
