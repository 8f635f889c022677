// Replacing a host file whole: the new bytes go to a file beside the old one,
// which takes the old one's name only when all of it is on the disk. A kill or
// a write error at any moment leaves either the old file or the new one.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

struct HostReplacement {
  int fd = -1;            // the new file, open for reading and writing
  std::string target;     // the file replaced, links followed
  std::string temporary;  // the new file's name until it takes the target's
  bool target_exists = false;
  mode_t mode = 0;  // given to the new file: the old file's, or 0666 less the umask
  uid_t owner = 0;
  gid_t group = 0;
};

// The steps of a replacement, in order; the fault hook is called before each.
enum class ReplaceStep { copy_old, sync_file, rename, sync_directory };

// Opens the new file beside target (which need not exist) under a fresh name,
// and removes new files of the same target that a kill left; with copy_old it
// starts as a copy of the old file. False, with errno set, when it cannot.
bool host_begin_replace(const std::string& target, bool copy_old, HostReplacement& replacement);
// Syncs the new file, gives it the old file's mode and owner, renames it over
// the target and syncs the directory. False, the target as it was and the new
// file removed, when a step fails (errno set).
bool host_finish_replace(HostReplacement& replacement);
// Closes and removes the new file; the target stays as it was.
void host_abandon_replace(HostReplacement& replacement);

// The whole replacement in one call: target becomes bytes, with the mode given
// (else the old file's). False, errno set and the target as it was, when not.
bool host_replace_with_bytes(const std::string& target, std::string_view bytes,
                             std::optional<mode_t> mode = std::nullopt);

// Writes all the bytes at the descriptor's position, going on after interruptions.
bool host_write_all(int fd, const char* bytes, size_t size);

// For tests: called before each step; when it returns false the step fails with EIO.
using ReplaceFaultHook = bool (*)(ReplaceStep step);
void set_replace_fault_hook(ReplaceFaultHook hook);
