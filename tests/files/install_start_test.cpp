#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/program_entry.h"
#include "path_prompt_fixture.h"
#include "platform/host/install_record.h"

namespace {

class InstallAtStartTest : public PathPromptTest {
 protected:
  // Starts velmak with the arguments until it waits for a key.
  void start_velmak(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "velmak");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    EXPECT_EQ(run([&] { velmak_main(static_cast<int>(arguments.size()), argv.data()); }), Ended::waiting);
  }
};

TEST_F(InstallAtStartTest, InstallationComesBeforeTheMenuWhenItIsNeeded) {
  struct Case {
    const char* what;
    std::string installed;  // "" for a program file never installed
    std::vector<std::string> arguments;
    bool installation;
  };
  const Case cases[] = {
      {"never installed", "", {}, true},
      {"-I", "C:\\VELMAK", {"week", "-i"}, true},
      {"directory gone", "C:\\GONE", {}, true},
      {"VELMAK.EXE gone", "C:\\JOBS", {}, true},
      {"all in place", "C:\\VELMAK", {"week"}, false},
  };
  for (const Case& c : cases) {
    SetUp();
    drive_c.write_file("VELMAK/VELMAK.EXE", "MZ");
    InstallArea area{};
    std::strncpy(area.directory, c.installed.c_str(), sizeof area.directory - 1);
    area.mark[0] = c.installed.empty() ? 0 : 1;
    set_installed_area(area);
    start_velmak(c.arguments);
    EXPECT_EQ(screen_text(4, 34, 14) == " INSTALLATION ", c.installation) << c.what;
    EXPECT_EQ(screen_text(6, 2, 14) == "EDIT .SKD FILE", !c.installation) << c.what;
    TearDown();
  }
}

}  // namespace
