// Files of the emulated DOS: opened by DOS names through the drive map.
#pragma once

#include <cstdio>

// Opens a DOS path (drive, backslashes, any case; a padded name such as
// "WEEK    .SKD" counts as WEEK.SKD) with a C mode ("rb", "wb", "r+b", "ab").
// Writing to a read-only file is refused, as DOS does, even for root.
// Returns nullptr on failure; close with std::fclose.
std::FILE* dos_fopen(const char* dos_path, const char* mode);
