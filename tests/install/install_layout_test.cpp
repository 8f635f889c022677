// `cmake --install` with DESTDIR lays out every file in its place under the
// prefix, and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "install/installed_tree.h"
#include "platform/host/install_record.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> expected_files() {
  std::set<std::string> files = {
      "usr/bin/velmak",
      "usr/bin/kivo",
      "usr/bin/nowtime",
      "usr/bin/skdtext",
      "usr/libexec/velmak/VELMAK.EXE",
      "usr/libexec/velmak/VELMAK.HLP",
      "usr/libexec/velmak/KIVO.EXE",
      "usr/libexec/velmak/COMMAND.COM",
      "usr/lib/systemd/user/kivo.service",
      "usr/share/doc/velmak/README.md",
      "usr/share/doc/velmak/LICENSE",
      "usr/share/bash-completion/completions/velmak",
      "usr/share/bash-completion/completions/kivo",
      "usr/share/bash-completion/completions/skdtext",
  };
  // Every man page of the sources, however many there are, compressed in its section.
  const fs::path man_dir = fs::path(VELMAK_SOURCE_DIR) / "man";
  if (fs::is_directory(man_dir)) {
    for (const auto& entry : fs::directory_iterator(man_dir)) {
      const std::string extension = entry.path().extension().string();
      if (extension.size() == 2 && extension[1] >= '1' && extension[1] <= '8') {
        files.insert("usr/share/man/man" + extension.substr(1) + "/" + entry.path().filename().string() + ".gz");
      }
    }
  }
  return files;
}

bool executable(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && (info.st_mode & 0111) == 0111;
}

}  // namespace

TEST(InstallLayoutTest, AStagedInstallPutsEveryFileInItsPlaceUnderThePrefixAndNothingElse) {
  const InstalledTree tree{true};
  ASSERT_EQ(tree.install().status, 0) << tree.install().output;

  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(tree.root())) {
    if (!entry.is_directory()) {
      found.insert(fs::relative(entry.path(), tree.root()).string());
    }
  }
  EXPECT_EQ(found, expected_files());

  for (const char* program : {"bin/velmak", "bin/kivo", "bin/nowtime", "bin/skdtext", "libexec/velmak/VELMAK.EXE",
                              "libexec/velmak/KIVO.EXE", "libexec/velmak/COMMAND.COM"}) {
    EXPECT_TRUE(executable(tree.place() / program)) << program;
  }
  // The launcher records each user's copy; the template itself stays unrecorded.
  const fs::path program_file = tree.place() / "libexec/velmak/VELMAK.EXE";
  const long record = find_install_record(program_file);
  ASSERT_GE(record, 0);
  EXPECT_EQ(file_bytes(program_file).substr(static_cast<size_t>(record), install_area_size),
            std::string(install_area_size, '\0'));

  // The unit names kivo where it is installed, not where it is staged.
  const std::string unit = file_bytes(tree.place() / "lib/systemd/user/kivo.service");
  EXPECT_NE(unit.find("\nExecStart=/usr/bin/kivo -f\n"), std::string::npos) << unit;
  EXPECT_EQ(unit.find('@'), std::string::npos) << unit;
}
