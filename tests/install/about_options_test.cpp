// The installed programs at the shell: -h, --help, -V and --version only as
// the one argument and before anything else is looked at, so they need
// neither KIVO nor drives; wrong use; a standard output that cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "install/installed_tree.h"
#include "support/scratch.h"
#include "velmak_version.h"

namespace {

struct Streams {
  int status = -1;
  std::string out;
  std::string err;
};

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

}  // namespace

TEST(AboutOptionsTest, EveryProgramAnswersAsLinuxCommandsDo) {
  const InstalledTree tree{true};
  ASSERT_EQ(tree.install().status, 0) << tree.install().output;
  const TempDirectory scratch;
  // No state directory and no home: nothing but the answer is possible.
  const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "VELMAK_STATE_DIR=/nonexistent/state",
                                                "VELMAK_DRIVE_C=" + scratch.path().string(),
                                                "HOME=" + (scratch.path() / "home").string()};
  const std::string version = velmak_version;
  const std::string licence = "MIT License";
  enum Stream { out, err };
  const struct {
    const char* program;
    std::string arguments;  // as the shell gets them, with any redirection
    int status;
    Stream stream;       // where the answer goes; the other stream stays empty
    std::string answer;  // what it begins with
  } rows[] = {
      {"bin/velmak", "--version", 0, out, "velmak " + version + "\n"},
      {"bin/velmak", "-V", 0, out, "velmak " + version + "\n"},
      {"bin/velmak", "--help", 0, out, "Usage: velmak [NAME]"},
      {"bin/velmak", "-h", 0, out, "Usage: velmak [NAME]"},
      {"libexec/velmak/VELMAK.EXE", "-S", 2, err, "FILE MUST EXIST IN ORDER TO START IT"},
      {"libexec/velmak/VELMAK.EXE", "--version >/dev/full", 1, err, "velmak: cannot write to standard output: "},
      {"bin/kivo", "--version", 0, out, "kivo " + version + "\n"},
      {"bin/kivo", "-V", 0, out, "kivo " + version + "\n"},
      {"bin/kivo", "-h", 0, out, "Usage: kivo"},
      {"bin/kivo", "-x", 2, err, "Usage: kivo"},
      {"bin/kivo", "--help >/dev/full", 1, err, "kivo: cannot write to standard output: "},
      {"bin/kivo", "-s >/dev/full", 1, err, "kivo: cannot write to standard output: "},
      {"bin/skdtext", "--version", 0, out, "skdtext " + version + "\n"},
      {"bin/skdtext", "-h", 0, out, "usage: skdtext"},
      {"bin/skdtext", "--bogus", 2, err, "skdtext: unknown option --bogus\nusage: skdtext"},
      {"bin/skdtext", "--help >/dev/full", 1, err, "skdtext: cannot write to standard output: "},
      {"bin/nowtime", "--version", 0, out, "nowtime " + version + "\n"},
      {"bin/nowtime", "-h", 0, out, "Usage: nowtime"},
      {"bin/nowtime", "--help >/dev/full", 1, err, "nowtime: cannot write to standard output: "},
      {"libexec/velmak/COMMAND.COM", "--version", 0, out, "COMMAND.COM " + version + "\n"},
      {"libexec/velmak/COMMAND.COM", "/?", 0, out, "Usage: command"},
      {"libexec/velmak/COMMAND.COM", "-h", 0, out, "Usage: command"},
      {"libexec/velmak/COMMAND.COM", "", 2, err, "Usage: command"},
      {"libexec/velmak/COMMAND.COM", "--version >/dev/full", 1, err, "command: cannot write to standard output: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.program) + " " + row.arguments);
    // The row's own redirection comes last, so it wins.
    const std::string command = "'" + (tree.place() / row.program).string() + "' 2>&4 >&3 " + row.arguments;
    const std::filesystem::path out_file = scratch.path() / "out";
    const std::filesystem::path err_file = scratch.path() / "err";
    const Outcome outcome =
        run_program({"/bin/sh", "-c", "exec 3>'" + out_file.string() + "' 4>'" + err_file.string() + "'; " + command},
                    environment, scratch.path());
    const Streams streams{outcome.status, read_all(out_file), read_all(err_file)};
    EXPECT_EQ(streams.status, row.status);
    const std::string& answered = row.stream == out ? streams.out : streams.err;
    const std::string& other = row.stream == out ? streams.err : streams.out;
    EXPECT_EQ(answered.rfind(row.answer, 0), 0u) << answered;
    EXPECT_EQ(other, "");
    if (row.status == 0 && row.answer.find(version) != std::string::npos) {
      EXPECT_NE(answered.find(licence), std::string::npos) << "--version names the licence";
    }
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "home")) << "an answer makes nothing on disk";
  // Two words are no answer: the version word is then a schedule name.
  const Outcome two = run_program({(tree.place() / "libexec/velmak/VELMAK.EXE").string(), "--version", "-S"},
                                  environment, scratch.path());
  EXPECT_EQ(two.status, 1);
  EXPECT_EQ(two.output.rfind("velmak " + version, 0), std::string::npos) << two.output;
}
