// The installed velmak command on a user with nothing set up: a temporary
// HOME, a state directory of its own and no configuration file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "install/installed_tree.h"

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::vector<std::string> environment() const;
  // The installed program (bin/velmak, bin/kivo, ...) with the arguments, in directory (default HOME).
  Outcome run(const std::string& program, const std::vector<std::string>& arguments) const;
  Outcome run_in(const std::filesystem::path& directory, const std::string& program,
                 const std::vector<std::string>& arguments) const;
  // kivo loaded from the installed tree; unloaded at the end of the test.
  void load_kivo();

  std::filesystem::path velmak_home() const { return home_ / ".local/share/velmak"; }
  std::filesystem::path user_dir() const { return velmak_home() / "VELMAK"; }
  std::filesystem::path template_dir() const { return tree_.place() / "libexec/velmak"; }

  InstalledTree tree_{true};
  TempDirectory scratch_;
  std::filesystem::path home_ = scratch_.path() / "home";
  std::filesystem::path state_ = scratch_.path() / "state";
  std::vector<std::string> more_variables_;
  bool kivo_loaded_ = false;
};
