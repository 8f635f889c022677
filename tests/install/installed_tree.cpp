#include "install/installed_tree.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::string file_bytes(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream{path, std::ios::binary | std::ios::trunc} << bytes;
}

InstalledTree::InstalledTree(bool staged) {
  std::vector<std::string> environment = environment_without({"DESTDIR="});
  if (staged) {
    prefix_ = "/usr";
    place_ = root() / "usr";
    environment.push_back("DESTDIR=" + root().string());
  } else {
    prefix_ = scratch_.path() / "prefix";
    place_ = prefix_;
  }
  install_ = run_program({CMAKE_COMMAND_PATH, "--install", VELMAK_BUILD_DIR, "--prefix", prefix_.string()}, environment,
                         scratch_.path());
}
