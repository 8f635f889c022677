// The schedule file as the editor last read or wrote it, so that a save can
// tell whether another program has saved the file since.
#pragma once

#include <optional>
#include <string>

#include "platform/dos/dos_file.h"

// What tells one version of a schedule file from another: the host's stamp
// and the bytes of the header and the ten lines a schedule can hold. A file
// that is not there has neither.
struct FileIdentity {
  std::optional<DosFileStamp> stamp;
  std::string head;
  bool operator==(const FileIdentity&) const = default;
};

struct LoadedFile {
  FileIdentity identity;
};

extern LoadedFile loaded_file;

// The file of the padded name (current directory) as it is now.
FileIdentity identify_schedule_file(const char* padded_name);
// Takes the file as it is now for the one the editor works on; a save
// compares the file with it, and one that has gone differs.
void remember_loaded_file(const char* padded_name);
