#include "platform/dos/drive_map.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/dos/config_file.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_files.h"
#include "platform/dos/host_names.h"
#include "platform/host/printable_text.h"
#include "platform/host/user_directories.h"

namespace {

struct Drive {
  bool mapped = false;
  std::string host_root;
  // The current directory as the host spells its names, from the root down.
  std::vector<std::string> directory;
};

constexpr int default_drive = 2;  // C:

std::array<Drive, dos_drive_count> drives;
int current_drive = default_drive;
// Why the last path failed when an alias two entries share stopped it, as
// DOS keeps its extended error for the caller that asks.
std::optional<SharedAlias> shared_alias;

bool valid_drive(int drive) { return drive >= 0 && drive < dos_drive_count && drives[drive].mapped; }

// The DOS names of host entries, as a path shows them.
std::vector<std::string> dos_names_of(const std::vector<std::string>& host_names) {
  std::vector<std::string> names;
  for (const std::string& name : host_names) {
    names.push_back(dos_entry_name(name).name);
  }
  return names;
}

std::string dos_text_of(const std::vector<std::string>& host_names) {
  return dos_directory_text(dos_names_of(host_names));
}

std::string host_path_of(const Drive& drive, const std::vector<std::string>& names) {
  std::string path = drive.host_root;
  for (const std::string& name : names) {
    path = host_join(path, name);
  }
  return path;
}

struct Resolved {
  int drive = -1;
  std::vector<std::string> names;  // host spelling, from the drive root
  std::string host_path;
};

enum class Use { existing, create };

// Walks a DOS path down the host directories. For Use::create the last name
// may be missing and then takes its upper-case form.
std::optional<Resolved> resolve(const std::string& dos_path, Use use) {
  shared_alias.reset();
  const std::optional<DosPath> path = parse_dos_path(dos_path);
  if (!path) {
    return std::nullopt;
  }
  Resolved result;
  result.drive = path->drive < 0 ? current_drive : path->drive;
  if (!valid_drive(result.drive)) {
    return std::nullopt;
  }
  const Drive& drive = drives[result.drive];
  if (!path->from_root) {
    result.names = drive.directory;
  }
  for (size_t i = 0; i < path->parts.size(); ++i) {
    const std::string& part = path->parts[i];
    const bool last = i + 1 == path->parts.size();
    if (part == "..") {
      // The drive root is its own parent, as in DOS.
      if (!result.names.empty()) {
        result.names.pop_back();
      }
      continue;
    }
    const std::string here = host_path_of(drive, result.names);
    EntryLookup lookup = look_up_entry(here, part);
    if (!lookup.sharing.empty()) {
      shared_alias = SharedAlias{dos_upper(part), std::move(lookup.sharing)};
      return std::nullopt;
    }
    std::optional<std::string> name = std::move(lookup.host_name);
    if (!name && use == Use::create && last && host_is_directory(here)) {
      name = host_spelling(dos_upper(part));
    }
    if (!name || (!last && !host_is_directory(host_join(here, *name)))) {
      return std::nullopt;
    }
    result.names.push_back(*name);
  }
  if (use == Use::create && (path->parts.empty() || path->parts.back() == "..")) {
    return std::nullopt;
  }
  result.host_path = host_path_of(drive, result.names);
  if (use == Use::existing && !host_stat(result.host_path)) {
    return std::nullopt;
  }
  return result;
}

std::vector<std::string> split_host_path(const std::filesystem::path& relative) {
  std::vector<std::string> names;
  for (const std::filesystem::path& name : relative) {
    if (!name.empty() && name != ".") {
      names.push_back(name.string());
    }
  }
  return names;
}

// The mapped drive whose root holds the host directory, the longest root winning.
int drive_holding(const std::filesystem::path& host_dir) {
  int best = -1;
  size_t best_length = 0;
  for (int d = 0; d < dos_drive_count; ++d) {
    if (!drives[d].mapped) {
      continue;
    }
    const std::filesystem::path root{drives[d].host_root};
    const auto [root_end, dir_end] = std::mismatch(root.begin(), root.end(), host_dir.begin(), host_dir.end());
    const size_t length = drives[d].host_root.size();
    if (root_end == root.end() && (best < 0 || length > best_length)) {
      best = d;
      best_length = length;
    }
  }
  return best;
}

DriveMapStatus failure(const std::string& message) { return {false, message, {}}; }

std::string drive_variable_name(int drive) { return std::string{"VELMAK_DRIVE_"} + static_cast<char>('A' + drive); }

bool any_drive_set() {
  for (int d = 0; d < dos_drive_count; ++d) {
    if (drive_setting(d)) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> directory_root(const std::string& host_dir) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(host_dir, error);
  if (error || !std::filesystem::is_directory(root, error)) {
    return std::nullopt;
  }
  return root.string();
}

// A drive set onto a missing directory is left out, with a warning: the others
// still serve, and DOS says "invalid drive" where the missing one is used.
std::vector<std::string> map_set_drives() {
  std::vector<std::string> warnings;
  for (int d = 0; d < dos_drive_count; ++d) {
    const std::optional<Setting> setting = drive_setting(d);
    if (!setting) {
      continue;
    }
    if (const std::optional<std::string> root = directory_root(setting->value)) {
      drive_map_set(d, *root);
      continue;
    }
    warnings.push_back(setting->origin + " names \"" + printable(setting->value) +
                       "\", which is not a directory; drive " + static_cast<char>('A' + d) + ": is not available.");
  }
  if (!any_drive_set()) {
    drive_map_set(default_drive, "/");
  }
  // DOS names cannot begin with a dot, so the velmak home below ~/.local is
  // reached through a drive of its own.
  const std::string home = velmak_data_home();
  if (!drive_setting(velmak_home_drive) && !home.empty()) {
    if (const std::optional<std::string> root = directory_root(home)) {
      drive_map_set(velmak_home_drive, *root);
    }
  }
  return warnings;
}

// A host path in double quotes, as a shell takes it back.
std::string shell_quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : printable(text)) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + '"';
}

// How a directory DOS cannot name is reached all the same: a drive of its own.
std::string map_advice(const std::string& host_dir) {
  int letter = default_drive + 1;
  while (letter < dos_drive_count - 1 && drives[letter].mapped) {
    ++letter;
  }
  const char drive = static_cast<char>('A' + letter);
  std::string advice = std::string{"map a drive letter onto it: "} + drive_variable_name(letter) + "=" +
                       shell_quoted(host_dir) + " makes it " + drive + ":\\";
  if (!any_drive_set()) {
    // A variable of its own would take away the C: that stands for the host root.
    advice += " (and VELMAK_DRIVE_C=/ keeps C: as it is)";
  }
  return advice + ".";
}

// Why a directory below the drive root cannot be reached by its DOS path: the
// first name on the way down whose alias another entry shares, or that has a
// case twin beside it which the DOS name reaches instead.
std::optional<std::string> why_unreachable(const Drive& drive, const std::vector<std::string>& names) {
  std::string here = drive.host_root;
  for (const std::string& name : names) {
    const std::string dos_name = dos_entry_name(name).name;
    const EntryLookup lookup = look_up_entry(here, dos_name);
    if (!lookup.sharing.empty()) {
      return shared_alias_text({dos_name, lookup.sharing});
    }
    if (lookup.host_name != name) {
      return shell_quoted(name) + " stands beside " + shell_quoted(lookup.host_name.value_or("")) +
             ", which takes their one DOS name";
    }
    here = host_join(here, name);
  }
  return std::nullopt;
}

DriveMapStatus take_working_directory() {
  std::error_code error;
  const std::filesystem::path working = std::filesystem::current_path(error);
  if (error) {
    return failure("The working directory cannot be read: " + error.message() + ".");
  }
  const int drive = drive_holding(working);
  if (drive < 0) {
    return failure("The working directory " + printable(working.string()) +
                   " lies on no drive; map one onto it with VELMAK_DRIVE_A .. VELMAK_DRIVE_Z.");
  }
  std::vector<std::string> names = split_host_path(working.lexically_relative(drives[drive].host_root));
  if (const std::optional<std::string> reason = why_unreachable(drives[drive], names)) {
    return failure("The working directory " + printable(working.string()) + " cannot be reached in DOS: " + *reason +
                   "; " + map_advice(working.string()));
  }
  if (dos_text_of(names).size() > dos_directory_max) {
    return failure(
        "The working directory " + printable(working.string()) + " lies deeper than DOS can name (" +
        std::to_string(dos_directory_max) +
        " characters below the drive root); map a drive nearer to it with VELMAK_DRIVE_A .. VELMAK_DRIVE_Z.");
  }
  drives[drive].directory = std::move(names);
  current_drive = drive;
  return {};
}

}  // namespace

DriveMapStatus drive_map_init(StartDirectory start) {
  drive_map_clear();
  std::vector<std::string> warnings = map_set_drives();
  DriveMapStatus status = take_working_directory();
  if (!status.ok && start == StartDirectory::any_drive_root) {
    status = drive_map_last_drive() > 0 ? DriveMapStatus{} : failure("No drive is available.");
  }
  status.warnings = std::move(warnings);
  return status;
}

void drive_map_set(int drive, const std::string& host_root) {
  if (drive < 0 || drive >= dos_drive_count) {
    return;
  }
  drives[drive] = Drive{true, host_root, {}};
  if (!valid_drive(current_drive)) {
    current_drive = drive;
  }
}

void drive_map_clear() {
  drives = {};
  current_drive = default_drive;
}

bool drive_mapped(int drive) { return valid_drive(drive); }

std::string drive_map_root(int drive) { return valid_drive(drive) ? drives[drive].host_root : std::string{}; }

int drive_map_last_drive() {
  for (int d = dos_drive_count - 1; d >= 0; --d) {
    if (drives[d].mapped) {
      return d + 1;
    }
  }
  return 0;
}

int drive_map_current_drive() { return current_drive; }

void drive_map_set_current_drive(int drive) {
  if (valid_drive(drive)) {
    current_drive = drive;
  }
}

std::string drive_map_directory(int drive) {
  return valid_drive(drive) ? dos_text_of(drives[drive].directory) : std::string{};
}

bool drive_map_change_directory(const std::string& dos_path) {
  std::optional<Resolved> place = resolve(dos_path, Use::existing);
  if (!place || !host_is_directory(place->host_path) || dos_text_of(place->names).size() > dos_directory_max) {
    return false;
  }
  drives[place->drive].directory = std::move(place->names);
  return true;
}

std::optional<std::string> resolve_existing(const std::string& dos_path) {
  const std::optional<Resolved> place = resolve(dos_path, Use::existing);
  return place ? std::optional{place->host_path} : std::nullopt;
}

std::optional<std::string> resolve_for_create(const std::string& dos_path) {
  const std::optional<Resolved> place = resolve(dos_path, Use::create);
  return place ? std::optional{place->host_path} : std::nullopt;
}

std::optional<std::string> resolve_directory(const std::string& dos_path) {
  std::optional<std::string> host_path = resolve_existing(dos_path);
  if (host_path && !host_is_directory(*host_path)) {
    return std::nullopt;
  }
  return host_path;
}

std::optional<std::string> dos_absolute(const std::string& dos_path) {
  const std::optional<DosPath> path = parse_dos_path(dos_path);
  if (!path) {
    return std::nullopt;
  }
  const int drive = path->drive < 0 ? current_drive : path->drive;
  if (!valid_drive(drive)) {
    return std::nullopt;
  }
  std::vector<std::string> names = path->from_root ? std::vector<std::string>{} : dos_names_of(drives[drive].directory);
  for (const std::string& part : path->parts) {
    if (part != "..") {
      names.push_back(part);
    } else if (!names.empty()) {
      names.pop_back();
    }
  }
  return std::string{static_cast<char>('A' + drive)} + ":\\" + dos_directory_text(names);
}

std::optional<SharedAlias> last_shared_alias() { return shared_alias; }

std::string shared_alias_text(const SharedAlias& shared) {
  std::string entries;
  for (size_t i = 0; i < shared.host_names.size(); ++i) {
    entries += (i == 0 ? "" : i + 1 == shared.host_names.size() ? " and " : ", ") + shell_quoted(shared.host_names[i]);
  }
  return entries + " would all go by the DOS name " + shared.alias + ", so none of them has it; rename one of them";
}
