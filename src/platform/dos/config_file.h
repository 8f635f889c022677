// The configuration file: the drives, the country form, the clock offset, the
// zone and the state directory kept beyond one shell, read alike by the
// scheduler and the resident
// program. Each environment variable overrides its own key.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_names.h"

inline constexpr const char* config_variable = "VELMAK_CONFIG";
inline constexpr const char* state_dir_variable = "VELMAK_STATE_DIR";

struct Setting {
  std::string value;
  std::string origin;  // "VELMAK_DRIVE_D", or "<file> line <n>"
};

struct ConfigFile {
  std::array<std::optional<Setting>, dos_drive_count> drives;  // host directories, ~/ expanded
  std::optional<Setting> country;
  std::optional<Setting> clock_offset;
  std::optional<Setting> on_failure;  // a shell command line
  std::optional<Setting> zone;
  std::optional<Setting> state_dir;  // ~/ expanded
};

// $VELMAK_CONFIG, else $XDG_CONFIG_HOME/velmak/velmak.conf, else
// ~/.config/velmak/velmak.conf; "" when there is no home to find it in.
std::string config_file_path();
// One KEY=value a line; blank lines and # comments are skipped. False, with
// "<file> line <n>: <why>", at the first bad line; settings is then unchanged.
bool parse_config_file(std::string_view text, const std::string& file, ConfigFile& settings, std::string& problem);
// Reads the file for this program; a missing file sets nothing. False with
// the problem when the file cannot be read or holds a bad line.
bool load_config_file(std::string& problem);
// Forgets what was read; for tests.
void clear_config_file();

// Each setting: its environment variable when set (an empty drive variable
// counts as unset), else the file's key, else nothing.
std::optional<Setting> drive_setting(int drive);
std::optional<Setting> country_setting();
std::optional<Setting> clock_offset_setting();
// ON_FAILURE, or VELMAK_ON_FAILURE: what the resident runs when a job fails.
std::optional<Setting> on_failure_setting();
std::optional<Setting> zone_setting();
// The file's TZ line, unless TZ is set: local time is read by it from now on.
void take_zone_setting();
// VELMAK_STATE_DIR (an empty one counts as unset), else the file's STATE_DIR.
std::optional<Setting> state_dir_setting();
