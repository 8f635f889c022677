#include "platform/dos/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/clock_offset.h"
#include "platform/host/country_source.h"
#include "platform/host/printable_text.h"
#include "platform/host/time_zone.h"
#include "platform/host/user_directories.h"

namespace {

ConfigFile loaded;

constexpr std::string_view blanks = " \t\r";

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// DRIVE_A .. DRIVE_Z as a drive number, else -1.
int drive_of_key(std::string_view key) {
  constexpr std::string_view prefix = "DRIVE_";
  if (key.size() != prefix.size() + 1 || !key.starts_with(prefix) || key.back() < 'A' || key.back() > 'Z') {
    return -1;
  }
  return key.back() - 'A';
}

// The host directory a DRIVE_ or STATE_DIR value names; "" when it is not
// absolute. A service manager starts the resident program elsewhere than the
// user's shell, so a relative directory would mean two places.
std::string absolute_directory(std::string_view value) {
  if (value == "~" || value.starts_with("~/")) {
    const std::string home = home_directory();
    return home.empty() ? std::string{} : home + std::string{value.substr(1)};
  }
  return value.starts_with('/') ? std::string{value} : std::string{};
}

// Why the value cannot be taken for the key; "" when it can.
std::string value_problem(std::string_view key, const std::string& value) {
  if (value.empty()) {
    return std::string{key} + " has no value";
  }
  if (key == "COUNTRY" && !parse_country_override(value.c_str()).format) {
    return "COUNTRY wants date order, date separator, time separator and clock, such as MDY-:12 or DMY.:24";
  }
  if (key == "CLOCK_OFFSET" && !parse_clock_offset(value.c_str()).warning.empty()) {
    return "CLOCK_OFFSET wants signed whole seconds within a hundred years";
  }
  if (key == zone_variable && !is_zone_value(value)) {
    return "TZ wants a zone of the system's tzdata, such as Europe/Berlin, or a POSIX TZ string";
  }
  if ((drive_of_key(key) >= 0 || key == "STATE_DIR") && absolute_directory(value).empty()) {
    return std::string{key} + " wants an absolute directory, or one below ~/";
  }
  return "";
}

std::optional<Setting>* slot_of(ConfigFile& settings, std::string_view key) {
  if (const int drive = drive_of_key(key); drive >= 0) {
    return &settings.drives[drive];
  }
  if (key == "COUNTRY") {
    return &settings.country;
  }
  if (key == "CLOCK_OFFSET") {
    return &settings.clock_offset;
  }
  if (key == "ON_FAILURE") {
    return &settings.on_failure;
  }
  if (key == zone_variable) {
    return &settings.zone;
  }
  if (key == "STATE_DIR") {
    return &settings.state_dir;
  }
  return nullptr;
}

// Why the line is bad; "" when it was taken (or skipped).
std::string take_line(std::string_view line, const std::string& origin, ConfigFile& settings) {
  // A NUL would cut the value short wherever it is handed on as a C string.
  if (line.find('\0') != std::string_view::npos) {
    return "a NUL byte in the line";
  }
  line = trimmed(line);
  if (line.empty() || line.starts_with('#')) {
    return "";
  }
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return "no '=' between a key and its value";
  }
  const std::string_view key = trimmed(line.substr(0, equals));
  const std::string value{trimmed(line.substr(equals + 1))};
  std::optional<Setting>* slot = slot_of(settings, key);
  if (slot == nullptr) {
    return "unknown key \"" + printable(std::string{key}) + "\"";
  }
  if (slot->has_value()) {
    return std::string{key} + " is set already at " + (*slot)->origin;
  }
  if (std::string problem = value_problem(key, value); !problem.empty()) {
    return problem;
  }
  *slot = Setting{drive_of_key(key) >= 0 || key == "STATE_DIR" ? absolute_directory(value) : value, origin};
  return "";
}

std::optional<Setting> environment_setting(const std::string& variable) {
  const char* value = std::getenv(variable.c_str());
  return value == nullptr ? std::nullopt : std::optional{Setting{value, variable}};
}

// The whole of a plain file of a size a configuration can have; why not, or "".
std::string read_small_file(int fd, std::string& text) {
  constexpr off_t largest = 64 * 1024;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return "not a plain file";
  }
  if (info.st_size > largest) {
    return "larger than 64 KiB, so no configuration file";
  }
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno != EINTR) {
      return std::strerror(errno);
    }
    text.append(buffer, static_cast<size_t>(std::max<ssize_t>(got, 0)));
  }
  return "";
}

}  // namespace

std::string config_file_path() {
  const char* chosen = std::getenv(config_variable);
  if (chosen != nullptr && *chosen != '\0') {
    return chosen;
  }
  const std::string config_home = xdg_directory("XDG_CONFIG_HOME", ".config");
  return config_home.empty() ? std::string{} : config_home + "/velmak/velmak.conf";
}

bool parse_config_file(std::string_view text, const std::string& file, ConfigFile& settings, std::string& problem) {
  ConfigFile taken = settings;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::string origin = printable(file) + " line " + std::to_string(number);
    if (std::string why = take_line(line, origin, taken); !why.empty()) {
      problem = origin + ": " + why;
      return false;
    }
  }
  settings = std::move(taken);
  return true;
}

bool load_config_file(std::string& problem) {
  loaded = {};
  const std::string path = config_file_path();
  if (path.empty()) {
    return true;
  }
  // Without O_NONBLOCK a FIFO put in its place would hold the program until
  // someone wrote to it; read_small_file refuses anything but a plain file.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno == ENOENT) {
    return true;
  }
  std::string text;
  std::string why = fd < 0 ? std::strerror(errno) : read_small_file(fd, text);
  if (fd >= 0) {
    close(fd);
  }
  if (!why.empty()) {
    problem = printable(path) + ": " + why;
    return false;
  }
  return parse_config_file(text, path, loaded, problem);
}

void clear_config_file() { loaded = {}; }

std::optional<Setting> drive_setting(int drive) {
  if (drive < 0 || drive >= dos_drive_count) {
    return std::nullopt;
  }
  const std::optional<Setting> variable =
      environment_setting(std::string{"VELMAK_DRIVE_"} + static_cast<char>('A' + drive));
  return variable && !variable->value.empty() ? variable : loaded.drives[drive];
}

std::optional<Setting> country_setting() {
  const std::optional<Setting> variable = environment_setting(country_variable);
  return variable ? variable : loaded.country;
}

std::optional<Setting> clock_offset_setting() {
  const std::optional<Setting> variable = environment_setting(clock_offset_name);
  return variable ? variable : loaded.clock_offset;
}

std::optional<Setting> on_failure_setting() {
  // An empty variable turns off the file's command.
  const std::optional<Setting> variable = environment_setting("VELMAK_ON_FAILURE");
  if (variable) {
    return variable->value.empty() ? std::nullopt : variable;
  }
  return loaded.on_failure;
}

std::optional<Setting> zone_setting() {
  const std::optional<Setting> variable = environment_setting(zone_variable);
  return variable ? variable : loaded.zone;
}

void take_zone_setting() {
  if (!environment_setting(zone_variable) && loaded.zone) {
    use_zone(loaded.zone->value);
  }
}

std::optional<Setting> state_dir_setting() {
  const std::optional<Setting> variable = environment_setting(state_dir_variable);
  return variable && !variable->value.empty() ? variable : loaded.state_dir;
}
