// An installation of this build tree into a temporary place, and the
// installed programs run with an environment of the test's own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/scratch.h"

// Reads a whole file; "" when it is missing.
std::string file_bytes(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// `cmake --install` of the build tree with the prefix, under DESTDIR=root when
// staged, else straight into the prefix inside the scratch directory.
class InstalledTree {
 public:
  explicit InstalledTree(bool staged);
  // Where the prefix lies on this host (root + prefix when staged).
  std::filesystem::path place() const { return place_; }
  // The prefix the installation was made with.
  std::filesystem::path prefix() const { return prefix_; }
  std::filesystem::path root() const { return scratch_.path() / "root"; }
  const Outcome& install() const { return install_; }

 private:
  TempDirectory scratch_;
  std::filesystem::path prefix_;
  std::filesystem::path place_;
  Outcome install_;
};
