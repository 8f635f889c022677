// DOS path and name rules, apart from any host directory: drive letters,
// backslashes, padded names, "." and "..", the 8.3 form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int dos_drive_count = 26;
// Longest current directory DOS keeps: 64 bytes with the NUL, without the leading backslash.
constexpr size_t dos_directory_max = 63;

struct DosPath {
  int drive = -1;          // 0 = A; -1 when the text names no drive
  bool from_root = false;  // began with a backslash
  // Names with the blanks of padding removed, "." dropped, ".." kept.
  std::vector<std::string> parts;
};

// The one test of what a DOS directory entry can be called, wherever a name
// comes in: 1 to 8 characters, then at most one dot and 1 to 3 more, every one
// a letter, a digit, one of !#$%&'()-@^_`{}~ or a code page 437 byte from 80h
// up. So no blank, no leading dot, no colon, no second dot and no wildcard.
bool is_dos_name(std::string_view name);
// Splits a DOS path; nullopt for a bad drive letter, an empty path, or a
// component other than ".", ".." or a name is_dos_name takes once the blanks
// of padding are removed.
std::optional<DosPath> parse_dos_path(std::string_view text);

// One name with the blanks before its dot and at its end removed ("WEEK    .SKD" -> "WEEK.SKD").
std::string trim_padded_name(std::string_view name);
std::string dos_upper(std::string_view text);
// Compares as DOS does: ASCII letters in either case are the same.
bool dos_names_equal(std::string_view left, std::string_view right);
// Directory names joined by backslashes, upper case, no leading backslash.
std::string dos_directory_text(const std::vector<std::string>& names);

// A DOS name in the 11-byte FCB form (8 name, 3 extension, blank-padded,
// upper case), or nullopt when it is no DOS name.
std::optional<std::string> fcb_form(std::string_view name);
