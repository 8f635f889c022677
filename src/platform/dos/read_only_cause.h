// Why a file reads as read-only on this host, where DOS has only the one mark.
#pragma once

enum class ReadOnlyCause { not_read_only, file, directory };

// file: its own mode, owner or mount refuse the write; directory: the file
// could be written but its directory takes no new file, which every save
// needs. not_read_only also for a path that names no file.
ReadOnlyCause read_only_cause(const char* dos_path);
