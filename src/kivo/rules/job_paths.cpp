#include "kivo/rules/job_paths.h"

#include <optional>

#include "platform/dos/drive_map.h"
#include "platform/host/cp437.h"

namespace {

HostTarget resolve_in(const std::string& dos_dir, const std::string& dos_file) {
  HostTarget target;
  const std::optional<std::string> directory = resolve_directory(dos_dir);
  if (!directory) {
    target.error = "directory " + dos_dir + " not found";
    return target;
  }
  const std::optional<std::string> program = resolve_existing(dos_file);
  if (!program) {
    target.error = dos_file + " not found";
    return target;
  }
  target.ok = true;
  target.directory = *directory;
  target.program = *program;
  return target;
}

}  // namespace

std::vector<std::string> host_arguments(const std::vector<std::string>& dos_arguments) {
  std::vector<std::string> arguments;
  for (const std::string& argument : dos_arguments) {
    arguments.push_back(utf8_from_cp437(argument));
  }
  return arguments;
}

std::string dos_join(const std::string& directory, const std::string& name) {
  if (directory.ends_with('\\')) {
    return directory + name;
  }
  return directory + '\\' + name;
}

std::string dos_program_path(const std::string& program_dir, const std::string& program_path) {
  const bool own_path = program_path.find(':') != std::string::npos || program_path.starts_with('\\');
  return own_path ? program_path : dos_join(program_dir, program_path);
}

HostTarget resolve_program(const std::string& program_dir, const std::string& program_path) {
  return resolve_in(program_dir, dos_program_path(program_dir, program_path));
}

HostTarget resolve_velmak(const std::string& scheduler_dir) {
  return resolve_in(scheduler_dir, dos_join(scheduler_dir, "VELMAK.EXE"));
}
