// The DOS name of a host directory entry. A host name DOS can hold (its
// letters beyond ASCII taken as code page 437) is used as it is; any other
// gets an alias, as DOS shows a long-name disk: up to three of its letters,
// "~" and four characters drawn from the whole long name, then up to three
// letters after its last dot ("My Jobs" -> "MYJ~MPGP", "archive.tar.gz" ->
// "ARC~IBY7.GZ"). The alias depends on the long name alone, so a stored
// path keeps reaching the same entry however the directory changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The host name as code page 437 bytes, when it is a DOS name as it stands.
std::optional<std::string> exact_dos_name(std::string_view host_name);
// The alias of a host name that is no DOS name.
std::string dos_alias(std::string_view host_name);

struct DosEntryName {
  std::string name;  // upper case
  bool alias = false;
};
DosEntryName dos_entry_name(std::string_view host_name);

// How a DOS name is spelt on the host: code page 437 letters in UTF-8.
std::string host_spelling(std::string_view dos_name);
