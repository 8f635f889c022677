#include "install/launcher_fixture.h"

#include <cstdlib>

namespace fs = std::filesystem;

void LauncherTest::SetUp() {
  ASSERT_EQ(tree_.install().status, 0) << tree_.install().output;
  fs::create_directories(home_);
}

void LauncherTest::TearDown() {
  if (kivo_loaded_) {
    run("bin/kivo", {"-u"});
  }
}

std::vector<std::string> LauncherTest::environment() const {
  std::vector<std::string> entries = {
      "PATH=/usr/bin:/bin",
      "HOME=" + home_.string(),
      "VELMAK_STATE_DIR=" + state_.string(),
      "VELMAK_CONFIG=" + (scratch_.path() / "no-velmak.conf").string(),
      "XDG_CONFIG_HOME=" + (scratch_.path() / "config").string(),
  };
  // A sanitized build keeps its settings.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) {
      entries.push_back(std::string(name) + "=" + value);
    }
  }
  entries.insert(entries.end(), more_variables_.begin(), more_variables_.end());
  return entries;
}

Outcome LauncherTest::run(const std::string& program, const std::vector<std::string>& arguments) const {
  return run_in(home_, program, arguments);
}

Outcome LauncherTest::run_in(const fs::path& directory, const std::string& program,
                             const std::vector<std::string>& arguments) const {
  std::vector<std::string> words = {(tree_.place() / program).string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return run_program(words, environment(), directory);
}

void LauncherTest::load_kivo() {
  const Outcome loaded = run("bin/kivo", {});
  ASSERT_EQ(loaded.status, 0) << loaded.output;
  kivo_loaded_ = true;
}
