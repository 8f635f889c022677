// skdtext --log: the run log VELMAK.LOG as text, one line per entry, newest last.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// The per-user scheduler directory's log: $XDG_DATA_HOME/velmak/VELMAK/VELMAK.LOG,
// else ~/.local/share/velmak/VELMAK/VELMAK.LOG; "" when the user has no home.
std::string default_log_path();

// Prints the entries of the log (the last tail of them when given) to out and
// what is damaged to err. 0, or 1 when the log cannot be read, is no run log
// or holds a damaged entry (the sound ones are printed all the same).
int print_log(const std::string& host_file, bool json, std::optional<long> tail, std::FILE* out, std::FILE* err);
