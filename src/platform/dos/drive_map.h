// DOS drives on host directories: VELMAK_DRIVE_A .. VELMAK_DRIVE_Z or the
// configuration file's DRIVE_A .. DRIVE_Z, else C: as /; V: is the user's
// velmak home when it exists and no other is set. Every drive keeps its own
// current directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

// V:, the user's velmak home unless another directory is set for it.
constexpr int velmak_home_drive = 'V' - 'A';

struct DriveMapStatus {
  bool ok = true;
  std::string message;                // why the map cannot be used
  std::vector<std::string> warnings;  // drives left out, one line each
};

// Where the current drive and directory come from: the host working directory,
// or for a program that names everything by full paths, any drive's root when
// the working directory lies on none.
enum class StartDirectory { working, any_drive_root };

// Maps the drives set and takes the host working directory.
DriveMapStatus drive_map_init(StartDirectory start = StartDirectory::working);
// Maps drive (0 = A) onto host_root with directory "" (root), and makes it
// current when the current drive is unmapped; for tests.
void drive_map_set(int drive, const std::string& host_root);
void drive_map_clear();
bool drive_mapped(int drive);
// The canonical host directory of a mapped drive; "" when unmapped.
std::string drive_map_root(int drive);
int drive_map_last_drive();  // number of drives (LASTDRIVE)
int drive_map_current_drive();
void drive_map_set_current_drive(int drive);
// DOS directory of a drive, upper case, no drive and no leading backslash.
std::string drive_map_directory(int drive);
// INT 21h AH=3Bh: makes the directory named by a DOS path the current
// directory of its drive (not the current drive); false when it is missing or
// deeper than DOS can name.
bool drive_map_change_directory(const std::string& dos_path);

// Host path of an existing file or directory named by a DOS path relative to
// the current drive and directory; nullopt when it does not exist.
std::optional<std::string> resolve_existing(const std::string& dos_path);
// Host path for a new file: the directory must exist; the name gets upper case
// unless a file of that name (in any case) exists already.
std::optional<std::string> resolve_for_create(const std::string& dos_path);
// Host path of a directory named by a DOS path; nullopt when missing.
std::optional<std::string> resolve_directory(const std::string& dos_path);
// Absolute DOS form of a path: drive, colon, backslash, upper-case components.
std::optional<std::string> dos_absolute(const std::string& dos_path);
// The last path looked up failed at an alias that several entries of one
// directory share (host_names, in byte order); nullopt when it did not.
struct SharedAlias {
  std::string alias;
  std::vector<std::string> host_names;
};
std::optional<SharedAlias> last_shared_alias();
// Says why no entry has the alias, naming the entries.
std::string shared_alias_text(const SharedAlias& shared);
