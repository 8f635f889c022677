// Host paths of what a request names, through the DOS drive map.
#pragma once

#include <string>
#include <vector>

struct HostTarget {
  bool ok = false;
  std::string directory;  // host directory to run in
  std::string program;    // host path of the program
  std::string error;
};

// program_path is a name relative to program_dir, or a DOS path of its own
// (a drive or a leading backslash), as COMSPEC is for batch lines.
HostTarget resolve_program(const std::string& program_dir, const std::string& program_path);
// VELMAK.EXE in the scheduler directory, run in that directory.
HostTarget resolve_velmak(const std::string& scheduler_dir);
// A job's arguments as the host takes them: code page 437 letters in UTF-8.
std::vector<std::string> host_arguments(const std::vector<std::string>& dos_arguments);
// DOS path of a name in a directory, with one backslash between them.
std::string dos_join(const std::string& directory, const std::string& name);
// The DOS path of the program a request names.
std::string dos_program_path(const std::string& program_dir, const std::string& program_path);
