// Files of the emulated DOS: opened by DOS names through the drive map.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

// Opens a DOS path (drive, backslashes, any case; a padded name such as
// "WEEK    .SKD" counts as WEEK.SKD) with a C mode ("rb", "wb", "r+b", "ab").
// Writing to a read-only file is refused, as DOS does, even for root.
// Returns nullptr on failure; close with std::fclose.
std::FILE* dos_fopen(const char* dos_path, const char* mode);

// What the host tells of an open file besides its bytes. A replace gives the
// file a new serial number even when its size and time come out the same.
struct DosFileStamp {
  uint64_t serial = 0;
  uint64_t size = 0;
  int64_t modified_ns = 0;
  bool operator==(const DosFileStamp&) const = default;
};
std::optional<DosFileStamp> dos_file_stamp(std::FILE* stream);

// Writes a file anew and puts it in the old one's place only when every byte
// has reached the disk, keeping the old file's mode and owner: whatever
// happens, the file is either the old one or the new one. write_contents gets
// a stream at byte 0 of the new file, empty or (keep_old) a copy of the old
// file to write over, and says whether all went well. False, the old file as
// it was, when the file is read-only, cannot be written or a step fails, or
// when keep_old finds no old file.
bool dos_replace_file(const char* dos_path, bool keep_old, const std::function<bool(std::FILE*)>& write_contents);

// INT 21h AH=40h with CX=0: the file ends at length, cut or lengthened there.
bool dos_set_file_end(std::FILE* stream, long length);
