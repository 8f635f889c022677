#include "platform/host/user_directories.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string home_directory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    return home;
  }
  const passwd* entry = getpwuid(geteuid());
  return entry != nullptr ? std::string{entry->pw_dir} : std::string{};
}

std::string xdg_directory(const char* variable, const char* below_home) {
  const char* value = std::getenv(variable);
  if (value != nullptr && *value != '\0') {
    return value;
  }
  const std::string home = home_directory();
  return home.empty() ? std::string{} : home + "/" + below_home;
}

std::string velmak_data_home() {
  const std::string data_home = xdg_directory("XDG_DATA_HOME", ".local/share");
  return data_home.empty() ? std::string{} : data_home + "/velmak";
}

std::string user_scheduler_dir(const std::string& home) { return home + "/VELMAK"; }
