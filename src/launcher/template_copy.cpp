#include "launcher/template_copy.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "launcher/user_directory.h"
#include "platform/host/install_record.h"
#include "velmak_version.h"

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 4> template_files = {"VELMAK.EXE", "VELMAK.HLP", "KIVO.EXE", "COMMAND.COM"};

std::string stamp_path(const std::string& home) { return home + "/template.stamp"; }

// A leading dot is no DOS name, so a half-made file is never listed.
std::string beside(const std::string& directory, const std::string& name) { return directory + "/." + name + ".new"; }

std::string read_whole(const std::string& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

bool write_whole(const std::string& path, const std::string& text) {
  std::ofstream out{path, std::ios::binary | std::ios::trunc};
  out << text;
  out.close();
  return static_cast<bool>(out);
}

bool move_into_place(const std::string& from, const std::string& to, std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) == 0) {
    return true;
  }
  error = "cannot replace " + to + ": " + std::strerror(errno);
  return false;
}

void remove_leftovers(const std::string& directory) {
  for (const char* name : template_files) {
    std::remove(beside(directory, name).c_str());
  }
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
    std::error_code failed;
    fs::copy_file(template_dir + "/" + name, beside(directory, name), fs::copy_options::overwrite_existing, failed);
    if (failed) {
      error = "cannot copy " + template_dir + "/" + name + " into " + directory + ": " + failed.message();
      remove_leftovers(directory);
      return false;
    }
  }
  const InstallWriteResult recorded = write_install_record(beside(directory, "VELMAK.EXE"), user_scheduler_dos_dir);
  if (!recorded.ok) {
    error = recorded.error;
    remove_leftovers(directory);
    return false;
  }
  for (const char* name : template_files) {
    if (!move_into_place(beside(directory, name), directory + "/" + name, error)) {
      remove_leftovers(directory);
      return false;
    }
  }
  const std::string new_stamp = beside(home, "template.stamp");
  if (!write_whole(new_stamp, stamp)) {
    error = "cannot write " + new_stamp;
    std::remove(new_stamp.c_str());
    return false;
  }
  return move_into_place(new_stamp, stamp_path(home), error);
}
