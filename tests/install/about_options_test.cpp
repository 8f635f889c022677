// --help and --version of the installed programs: only as the one argument,
// before anything else is looked at, so they need neither KIVO nor drives.
#include <gtest/gtest.h>

#include <string>

#include "install/installed_tree.h"
#include "velmak_version.h"

TEST(AboutOptionsTest, EachProgramNamesItsVersionAndUsageAndOtherWordsKeepTheirMeaning) {
  const InstalledTree tree{true};
  ASSERT_EQ(tree.install().status, 0) << tree.install().output;
  // No state directory, no drive that exists: nothing but the answer is possible.
  const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "VELMAK_STATE_DIR=/nonexistent/state",
                                                "VELMAK_DRIVE_C=/nonexistent/c"};
  const std::string version = velmak_version;
  const struct {
    const char* program;
    const char* argument;
    int status;
    std::string output;  // what the output begins with
  } rows[] = {
      {"libexec/velmak/VELMAK.EXE", "--version", 0, "velmak " + version + "\n"},
      {"libexec/velmak/VELMAK.EXE", "--help", 0, "Usage: velmak [NAME]"},
      {"bin/kivo", "--version", 0, "kivo " + version + "\n"},
      {"bin/kivo", "--help", 0, "Usage: kivo"},
      {"libexec/velmak/COMMAND.COM", "--version", 0, "COMMAND.COM " + version + "\n"},
      {"libexec/velmak/COMMAND.COM", "--help", 0, "Usage: command"},
      // Any other word is what it was: here a schedule name for a velmak whose drive is missing.
      {"libexec/velmak/VELMAK.EXE", "--VERSION", 1, "velmak: "},
      {"libexec/velmak/VELMAK.EXE", "-V", 1, "velmak: "},
  };
  for (const auto& row : rows) {
    const Outcome outcome = run_program({(tree.place() / row.program).string(), row.argument}, environment, "/");
    EXPECT_EQ(outcome.status, row.status) << row.program << " " << row.argument;
    EXPECT_EQ(outcome.output.rfind(row.output, 0), 0u) << row.program << " " << row.argument << ": " << outcome.output;
  }
  // Two words are no answer: the version word is then a schedule name.
  const Outcome two =
      run_program({(tree.place() / "libexec/velmak/VELMAK.EXE").string(), "--version", "-S"}, environment, "/");
  EXPECT_EQ(two.status, 1);
  EXPECT_EQ(two.output.rfind("velmak " + version, 0), std::string::npos) << two.output;
}
