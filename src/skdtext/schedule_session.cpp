#include "skdtext/schedule_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/types.h"
#include "editor/command_request_rule.h"
#include "execution/hand_over_check.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_names.h"
#include "platform/linux/platform_start.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "skdtext/headless.h"

namespace {

bool is_schedule_name(const std::string& name) {
  const size_t dot = name.rfind('.');
  return is_dos_name(name) && dot != std::string::npos && dos_names_equal(name.substr(dot), ".SKD");
}

// The DOS name of the schedule the host path names: its own, or the alias of
// a long name that exists; a new file can only be made under a DOS name.
std::optional<std::string> schedule_dos_name(const std::filesystem::path& path) {
  const std::string host_name = path.filename().string();
  const DosEntryName entry = dos_entry_name(host_name);
  std::error_code missing;
  if (entry.alias && !std::filesystem::exists(path, missing)) {
    return std::nullopt;
  }
  return is_schedule_name(entry.name) ? std::optional{entry.name} : std::nullopt;
}

}  // namespace

std::optional<std::string> open_schedule_session(const std::string& host_file) {
  const std::filesystem::path path{host_file};
  const std::optional<std::string> name = schedule_dos_name(path);
  if (!name) {
    return "\"" + path.filename().string() +
           "\" is no schedule name (NAME.SKD, NAME 1 to 8 letters, digits or !#$%&'()-@^_`{}~)";
  }
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  if (chdir(directory.c_str()) != 0) {
    return directory.string() + ": " + std::strerror(errno);
  }
  std::string problem;
  if (!platform_start(problem)) {
    return problem;
  }
  start_headless();
  set_command_request_rule(hand_over_problem);
  trim_messages();
  read_current_path(1);
  set_current_file(name->c_str());
  get_key(get_key_refresh_only);
  return std::nullopt;
}
