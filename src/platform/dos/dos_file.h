// Files of the emulated DOS: opened by DOS names through the drive map.
#pragma once

#include <cstdio>
#include <functional>

// Opens a DOS path (drive, backslashes, any case; a padded name such as
// "WEEK    .SKD" counts as WEEK.SKD) with a C mode ("rb", "wb", "r+b", "ab").
// Writing to a read-only file is refused, as DOS does, even for root.
// Returns nullptr on failure; close with std::fclose.
std::FILE* dos_fopen(const char* dos_path, const char* mode);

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
