#include "launcher/user_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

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
