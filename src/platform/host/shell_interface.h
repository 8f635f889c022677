// What every program of the package does alike where it meets the shell: the
// name it signs its messages with, its --version text, wrong use, and a
// standard output whose failed write is an error rather than a silent loss.
#pragma once

#include <optional>
#include <string>

// Wrong use of a command line, as in every Linux command.
constexpr int usage_status = 2;

// The name every message on standard error starts with ("velmak" until set).
void set_program_name(const char* name);
const char* program_name();
// "name: text" and a newline on standard error.
void tell_error(const std::string& text);

// "-h"/"--help" (the usage) or "-V"/"--version" (name, version and licence)
// as the one argument: answered on standard output before anything else is
// done; the exit status then, else nullopt.
// The words answer_help_or_version answers, as the one argument.
bool asks_help_or_version(int argument_count, char** arguments);
std::optional<int> answer_help_or_version(int argument_count, char** arguments, const char* usage,
                                          const char* version_name = program_name());
// The reason (when there is one) and the usage on standard error; returns usage_status.
int usage_error(const std::string& why, const char* usage);

// A write to a closed pipe fails with EPIPE, so finish_output can tell it,
// instead of ending the program silently.
void report_closed_pipe();
// Flushes standard output and returns status; a write that failed (a full
// disk, a closed pipe) is told on standard error and returns 1.
int finish_output(int status);
