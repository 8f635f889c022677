// The user's copy of the installed template: the files of a scheduler
// directory, with the directory recorded in the copy of VELMAK.EXE.
#pragma once

#include <optional>
#include <string>

// What the copy was made from: the version and each template file's size and
// modification time. Any difference, also an older template after a downgrade,
// means the copy is replaced.
std::optional<std::string> template_stamp(const std::string& template_dir, std::string& error);
// True when the copy in scheduler_dir was made from the template with this stamp.
bool copy_is_current(const std::string& home, const std::string& stamp);
// Copies every template file beside its place and renames it over the old one,
// records dos_dir in the copy of VELMAK.EXE first, and writes the stamp last, so
// an interrupted copy is made again at the next start. Other files of the
// directory (VELMAK.LOG, schedules) are not touched.
bool replace_copy(const std::string& template_dir, const std::string& home, const std::string& stamp,
                  std::string& error);
