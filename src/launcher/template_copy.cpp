#include "launcher/template_copy.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "launcher/user_directory.h"
#include "platform/host/host_replace.h"
#include "platform/host/install_record.h"
#include "velmak_version.h"

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 4> template_files = {"VELMAK.EXE", "VELMAK.HLP", "KIVO.EXE", "COMMAND.COM"};

std::string stamp_path(const std::string& home) { return home + "/template.stamp"; }

std::string read_whole(const std::string& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

// Each file is replaced as every save replaces one: under a fresh name, never
// through a link planted beside it. The stamp goes last, so a copy cut short
// is done again at the next start.
bool copy_one(const std::string& template_dir, const std::string& directory, const char* name, std::string& error) {
  const std::string source = template_dir + "/" + name;
  const std::string target = directory + "/" + name;
  if (std::string_view{name} == "VELMAK.EXE") {
    const InstallWriteResult recorded = write_installed_copy(source, target, user_scheduler_dos_dir);
    error = recorded.error;
    return recorded.ok;
  }
  struct stat info {};
  const std::string bytes = read_whole(source);
  // A read cut short shows as fewer bytes than the file has.
  if (stat(source.c_str(), &info) != 0 || bytes.size() != static_cast<size_t>(info.st_size)) {
    error = "cannot read " + source;
    return false;
  }
  if (!host_replace_with_bytes(target, bytes, info.st_mode)) {
    error = "cannot copy " + source + " into " + directory + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> template_stamp(const std::string& template_dir, std::string& error) {
  std::string stamp = std::string("velmak ") + velmak_version + "\n";
  for (const char* name : template_files) {
    const std::string path = template_dir + "/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      error = "the installed template " + template_dir + " has no " + name + "; install velmak again";
      return std::nullopt;
    }
    char line[128] = {};
    std::snprintf(line, sizeof line, "%s %lld %lld.%09ld\n", name, static_cast<long long>(info.st_size),
                  static_cast<long long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec);
    stamp += line;
  }
  return stamp;
}

bool copy_is_current(const std::string& home, const std::string& stamp) {
  for (const char* name : template_files) {
    if (!fs::is_regular_file(user_scheduler_dir(home) + "/" + name)) {
      return false;
    }
  }
  return read_whole(stamp_path(home)) == stamp;
}

bool replace_copy(const std::string& template_dir, const std::string& home, const std::string& stamp,
                  std::string& error) {
  const std::string directory = user_scheduler_dir(home);
  for (const char* name : template_files) {
    if (!copy_one(template_dir, directory, name, error)) {
      return false;
    }
  }
  if (!host_replace_with_bytes(stamp_path(home), stamp)) {
    error = "cannot write " + stamp_path(home) + ": " + std::strerror(errno);
    return false;
  }
  return true;
}
