// Starting the built programs, and others, from a test: one way for every
// folder, with the environment, directory and output the test gives.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct Outcome {
  int status = -1;     // the exit status, or -1 when the program did not end by itself
  std::string output;  // standard output and standard error together
};

// The test program's own environment (NAME=value) without the entries that
// begin with one of the prefixes ("VELMAK_", "TZ=").
std::vector<std::string> environment_without(std::initializer_list<std::string_view> prefixes);
// Starts words (a name without a slash is looked up in PATH) in directory (the
// test's own when empty) with exactly the environment entries; standard input
// is /dev/null, standard output and standard error go to output_fd, no other
// descriptor is inherited. The process id, or -1.
pid_t start_program(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                    const std::filesystem::path& directory, int output_fd);
// The exit status of the started program once it ends, or -1.
int exit_status_of(pid_t pid);
// Runs the program to its end, its output caught.
Outcome run_program(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                    const std::filesystem::path& directory);
// Runs the program to its end, its output into the file (0600), appended or from empty.
int run_program_into(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                     const std::filesystem::path& directory, const std::filesystem::path& output, bool append);
// Opens a file for a program's output as run_program_into does; -1 on failure.
int open_output(const std::filesystem::path& output, bool append);
