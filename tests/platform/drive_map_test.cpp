#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/config_file.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform_fixtures.h"
#include "support/fake_host.h"

namespace fs = std::filesystem;

namespace {

// C: holds the files below, its current directory is Util; D: holds DATA\ITEM.TXT.
class DrivePathTest : public TwoDriveTest {
 protected:
  void SetUp() override {
    TwoDriveTest::SetUp();
    for (const char* file : {"WEEK.SKD", "lower.txt", "DUP.TXT", "dup.txt", "Util/Tool.exe", "Util/Deep/file.txt",
                             "\xC3\xA9t\xC3\xA9.txt"}) {
      c_drive.write_file(file, "x");
    }
    d_drive.write_file("DATA/ITEM.TXT", "x");
    ASSERT_EQ(change_directory("C:\\UTIL"), 0);
  }
  // "C/Util/Tool.exe" names a host file by drive letter and path below the root.
  std::string host(const std::string& where) const {
    if (where.empty()) {
      return "";
    }
    const TempDrive& drive = where[0] == 'C' ? c_drive : d_drive;
    return where.size() == 1 ? drive.root().string() : (drive.root() / where.substr(2)).string();
  }
};

struct PathCase {
  std::string dos_path;
  std::string expected;  // drive letter and host path below its root; "" when not found
};

TEST_F(DrivePathTest, ExistingFiles) {
  const std::string outside = "\\..\\" + c_drive.root().filename().string() + "\\WEEK.SKD";
  const PathCase cases[] = {
      {"\\WEEK.SKD", "C/WEEK.SKD"},
      {"\\week.skd", "C/WEEK.SKD"},
      {"\\WEEK    .SKD", "C/WEEK.SKD"},
      {"c:\\Week.Skd", "C/WEEK.SKD"},
      {"WEEK.SKD", ""},
      {"TOOL.EXE", "C/Util/Tool.exe"},
      {".\\tool.exe", "C/Util/Tool.exe"},
      {"DEEP\\..\\TOOL.EXE", "C/Util/Tool.exe"},
      {"..\\LOWER.TXT", "C/lower.txt"},
      {"..\\..\\..\\LOWER.TXT", "C/lower.txt"},
      {outside, ""},
      {"C:\\UTIL\\DEEP\\FILE.TXT", "C/Util/Deep/file.txt"},
      {"C:DEEP\\FILE.TXT", "C/Util/Deep/file.txt"},
      {"D:\\DATA\\ITEM.TXT", "D/DATA/ITEM.TXT"},
      {"d:data\\item.txt", "D/DATA/ITEM.TXT"},
      {"D:ITEM.TXT", ""},
      {"E:\\WEEK.SKD", ""},
      // One DOS name for both spellings, whichever is typed.
      {"\\DUP.TXT", "C/DUP.TXT"},
      {"\\dup.txt", "C/DUP.TXT"},
      {"\\Dup.Txt", "C/DUP.TXT"},
      {"\\\xC3\xA9T\xC3\xA9.TXT", ""},  // no DOS name, though the host has it
      {"\\LOWER.TXT\\X", ""},
      {"\\NOPE\\..\\LOWER.TXT", ""},
      {"\\UTIL/../LOWER.TXT", ""},
      {"\\UTIL\\", "C/Util"},
      {"\\", "C"},
      {"", ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(resolve_existing(c.dos_path).value_or(""), host(c.expected)) << c.dos_path;
  }
}

TEST_F(DrivePathTest, DirectoriesOnly) {
  const PathCase cases[] = {
      {"\\UTIL", "C/Util"},   {"DEEP", "C/Util/Deep"}, {"..", "C"},
      {"D:\\data", "D/DATA"}, {"\\LOWER.TXT", ""},     {"\\NOPE", ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(resolve_directory(c.dos_path).value_or(""), host(c.expected)) << c.dos_path;
  }
}

TEST_F(DrivePathTest, NewFilesGetUpperCaseUnlessTheNameExists) {
  const PathCase cases[] = {
      {"new.skd", "C/Util/NEW.SKD"},
      {"new     .skd", "C/Util/NEW.SKD"},
      {"\\week.skd", "C/WEEK.SKD"},
      {"\\lower.TXT", "C/lower.txt"},
      {"D:\\DATA\\x.txt", "D/DATA/X.TXT"},
      {"\\NOPE\\NEW.SKD", ""},
      {"\\LOWER.TXT\\NEW.SKD", ""},
      {"\\", ""},
      {"DEEP\\..", ""},
      {"Q:\\NEW.SKD", ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(resolve_for_create(c.dos_path).value_or(""), host(c.expected)) << c.dos_path;
  }
}

TEST_F(DrivePathTest, AbsoluteDosForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"tool.exe", "C:\\UTIL\\TOOL.EXE"},
      {"..\\x", "C:\\X"},
      {"\\a\\..\\..\\b", "C:\\B"},
      {"D:y", "D:\\Y"},
      {"C:\\", "C:\\"},
      {"Q:\\X", ""},
      {"A/B", ""},
  };
  for (const auto& [dos_path, expected] : cases) {
    EXPECT_EQ(dos_absolute(dos_path).value_or(""), expected) << dos_path;
  }
}

TEST_F(DrivePathTest, EachDriveKeepsItsOwnDirectory) {
  ASSERT_EQ(change_directory("D:\\DATA"), 0);
  EXPECT_EQ(get_current_drive(), 2);
  EXPECT_EQ(drive_map_directory(2), "UTIL");
  EXPECT_EQ(drive_map_directory(3), "DATA");
  EXPECT_EQ(resolve_existing("D:ITEM.TXT").value_or(""), host("D/DATA/ITEM.TXT"));
  select_drive(3);
  EXPECT_EQ(resolve_existing("ITEM.TXT").value_or(""), host("D/DATA/ITEM.TXT"));
  EXPECT_EQ(resolve_existing("C:TOOL.EXE").value_or(""), host("C/Util/Tool.exe"));
}

// Runs drive_map_init with the drive variables and working directory a test
// sets; the real ones come back afterwards.
class DriveMapInitTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    saved_cwd = fs::current_path();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      variables.emplace_back(std::make_unique<ScopedVariable>(std::string{"VELMAK_DRIVE_"} + letter, std::nullopt));
    }
    variables.emplace_back(std::make_unique<ScopedVariable>("XDG_DATA_HOME", (base.path() / "data").string()));
    variables.emplace_back(std::make_unique<ScopedVariable>(config_variable, (base.path() / "velmak.conf").string()));
    clear_config_file();
  }
  void TearDown() override {
    fs::current_path(saved_cwd);
    clear_config_file();
    HostTest::TearDown();
  }
  void load_config(const std::string& text) const {
    std::ofstream{base.path() / "velmak.conf"} << text;
    std::string problem;
    ASSERT_TRUE(load_config_file(problem)) << problem;
  }
  fs::path make_directory(const std::string& relative) const {
    fs::create_directories(base.path() / relative);
    return base.path() / relative;
  }
  fs::path saved_cwd;
  std::vector<std::unique_ptr<ScopedVariable>> variables;
  TempDirectory base;
};

TEST_F(DriveMapInitTest, WithoutVariablesDriveCIsTheHostRoot) {
  fs::current_path("/");
  const DriveMapStatus status = drive_map_init();
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_EQ(get_current_drive(), 2);
  EXPECT_EQ(select_drive(2), 3);
  EXPECT_EQ(drive_map_directory(2), "");
  EXPECT_EQ(resolve_directory("C:\\").value_or(""), "/");
  EXPECT_FALSE(drive_mapped(3));
}

TEST_F(DriveMapInitTest, TheLongestMatchingRootHoldsTheWorkingDirectory) {
  setenv("VELMAK_DRIVE_D", make_directory("outer").c_str(), 1);
  setenv("VELMAK_DRIVE_G", make_directory("outer/inner").c_str(), 1);
  setenv("VELMAK_DRIVE_E", "", 1);  // empty counts as not set
  fs::current_path(make_directory("outer/inner/Here"));
  const DriveMapStatus status = drive_map_init();
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_EQ(get_current_drive(), 6);
  EXPECT_EQ(drive_map_directory(6), "HERE");
  EXPECT_EQ(drive_map_directory(3), "");
  EXPECT_FALSE(drive_mapped(2));
  EXPECT_FALSE(drive_mapped(4));
  EXPECT_EQ(select_drive(2), 7);
  EXPECT_EQ(get_current_drive(), 6);
}

TEST_F(DriveMapInitTest, RefusedSetUps) {
  struct Case {
    std::string description;
    std::string drive_d;  // below base
    std::string working;  // below base
    std::string message_part;
  };
  const std::string deep = "d1234567/d1234567/d1234567/d1234567/d1234567/d1234567/d1234567";
  const std::string advice = "map a drive letter onto it: VELMAK_DRIVE_E=\"" + base.path().string() + "/outer/";
  const Case cases[] = {
      {"working directory outside every drive", "outer/inner", "outer", "lies on no drive"},
      {"working directory deeper than DOS can name", "outer", "outer/" + deep + "/x", "deeper"},
      {"an alias two entries share", "outer", "outer/my jobs 4038",
       "\"my jobs 4038\" and \"my jobs 8526\" would all go by the DOS name MYJ~ZO8C, so none of them has it; "
       "rename one of them; " +
           advice + "my jobs 4038\" makes it E:\\."},
      {"quotes for the shell", "outer", "outer/it's \"$x\"/docs",
       "VELMAK_DRIVE_E=\"" + base.path().string() + "/outer/it's \\\"\\$x\\\"/docs\" makes it E:\\."},
      {"a case twin that takes the DOS name", "outer", "outer/docs",
       "\"docs\" stands beside \"DOCS\", which takes their one DOS name; " + advice + "docs\""},
  };
  make_directory("outer/inner");
  make_directory("outer/DOCS");
  make_directory("outer/my jobs 8526");
  make_directory("outer/it's \"$x\"/DOCS");
  for (const Case& c : cases) {
    fs::current_path(make_directory(c.working));
    setenv("VELMAK_DRIVE_D", (base.path() / c.drive_d).c_str(), 1);
    const DriveMapStatus status = drive_map_init();
    EXPECT_FALSE(status.ok) << c.description;
    EXPECT_NE(status.message.find(c.message_part), std::string::npos) << c.description << ": " << status.message;
  }
}

TEST_F(DriveMapInitTest, WithoutVariablesTheAdviceKeepsDriveCAndWorks) {
  make_directory("JOBS");
  const fs::path working = make_directory("jobs");
  fs::current_path(working);
  const DriveMapStatus status = drive_map_init();
  ASSERT_FALSE(status.ok);
  const std::string advice =
      "VELMAK_DRIVE_D=\"" + working.string() + "\" makes it D:\\ (and VELMAK_DRIVE_C=/ keeps C: as it is).";
  EXPECT_NE(status.message.find(advice), std::string::npos) << status.message;

  setenv("VELMAK_DRIVE_D", working.c_str(), 1);
  setenv("VELMAK_DRIVE_C", "/", 1);
  const DriveMapStatus followed = drive_map_init();
  ASSERT_TRUE(followed.ok) << followed.message;
  EXPECT_EQ(get_current_drive(), 3);
  EXPECT_EQ(drive_map_directory(3), "");
  EXPECT_EQ(resolve_directory("C:\\").value_or(""), "/");
}

TEST_F(DriveMapInitTest, AStartDirectoryInLowerCaseWithoutATwinIsTaken) {
  setenv("VELMAK_DRIVE_D", make_directory("outer").c_str(), 1);
  fs::current_path(make_directory("outer/jobs/Week_1"));
  const DriveMapStatus status = drive_map_init();
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_EQ(drive_map_directory(3), "JOBS\\WEEK_1");
  EXPECT_EQ(resolve_directory("D:\\JOBS\\WEEK_1").value_or(""), (base.path() / "outer/jobs/Week_1").string());
}

TEST_F(DriveMapInitTest, AStartDirectoryDosCannotNameStartsUnderItsAliases) {
  setenv("VELMAK_DRIVE_D", make_directory("outer").c_str(), 1);
  const std::string below =
      "christopher/john.smith/My Jobs/backup-scripts/.config/\xC3\x9C"
      "ber";
  fs::current_path(make_directory("outer/" + below));
  const DriveMapStatus status = drive_map_init();
  ASSERT_TRUE(status.ok) << status.message;
  const std::string shown =
      "CHR~KUNA\\JOH~PLT5.SMI\\MYJ~MPGP\\BAC~JACY\\CON~XLO3\\\x9A"
      "BER";
  EXPECT_EQ(drive_map_directory(3), shown);
  EXPECT_EQ(resolve_directory("D:\\" + shown).value_or(""), (base.path() / "outer" / below).string());
}

// A drive set onto what is not a directory is left out with a warning; the
// others serve, and DOS calls the missing one an invalid drive.
TEST_F(DriveMapInitTest, ADriveOnAMissingDirectoryIsLeftOutWithAWarning) {
  const fs::path conf = base.path() / "velmak.conf";
  const fs::path jobs = make_directory("jobs");
  std::ofstream{base.path() / "file"} << "x";
  const struct Case {
    std::string variable;  // VELMAK_DRIVE_D's value, or unset when empty
    std::string file;      // the configuration file
    std::string warning;
  } cases[] = {
      {(base.path() / "missing").string(), "",
       "VELMAK_DRIVE_D names \"" + (base.path() / "missing").string() +
           "\", which is not a directory; drive D: is not available."},
      {"", "# drives\nDRIVE_E=" + jobs.string() + "\nDRIVE_D = " + (base.path() / "file").string() + "\n",
       conf.string() + " line 3 names \"" + (base.path() / "file").string() +
           "\", which is not a directory; drive D: is not available."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    load_config(c.file);
    ScopedVariable drive_d{"VELMAK_DRIVE_D", c.variable.empty() ? std::nullopt : std::optional{c.variable}};
    ScopedVariable drive_e{"VELMAK_DRIVE_E", jobs.string()};
    fs::current_path(jobs);
    const DriveMapStatus status = drive_map_init();
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_EQ(status.warnings, std::vector<std::string>{c.warning});
    EXPECT_FALSE(drive_mapped(3));
    char directory[64] = {};
    EXPECT_EQ(get_current_directory(directory, 3), 15);
    EXPECT_EQ(change_directory("D:\\"), 3);
    EXPECT_EQ(get_current_drive(), 4);
    // A drive was set, though it is missing: C: is not the host root.
    EXPECT_FALSE(drive_mapped(2));
  }
}

TEST_F(DriveMapInitTest, TheFileSetsDrivesAndTheEnvironmentOverridesItDriveByDrive) {
  const fs::path home = make_directory("home");
  const ScopedVariable home_variable{"HOME", home.string()};
  make_directory("home/jobs");
  load_config("DRIVE_D=~/jobs\nDRIVE_E=" + make_directory("file_e").string() + "\n");
  const ScopedVariable drive_e{"VELMAK_DRIVE_E", make_directory("variable_e").string()};
  fs::current_path(home / "jobs");
  const DriveMapStatus status = drive_map_init();
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_EQ(drive_map_root(3), (home / "jobs").string());
  EXPECT_EQ(drive_map_root(4), (base.path() / "variable_e").string());
  EXPECT_EQ(get_current_drive(), 3);
  EXPECT_FALSE(drive_mapped(2));
}

// V: is the velmak home below ~/.local, which DOS cannot name, when it exists
// and nothing else sets V:; it takes nothing from the rule that C: is the root.
TEST_F(DriveMapInitTest, TheVelmakHomeIsDriveVUnlessSetOtherwise) {
  const fs::path velmak_home = base.path() / "data" / "velmak";
  const fs::path other = make_directory("other");
  const struct Case {
    bool home_exists;
    std::string drive_v;  // VELMAK_DRIVE_V, or unset when empty
    std::string root_v;   // "" when V: stays unmapped
    fs::path working;
  } cases[] = {
      {true, "", velmak_home.string(), velmak_home / "VELMAK"},
      {false, "", "", "/"},
      {true, other.string(), other.string(), other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root_v);
    fs::remove_all(velmak_home);
    if (c.home_exists) {
      fs::create_directories(velmak_home / "VELMAK");
    }
    const ScopedVariable drive_v{"VELMAK_DRIVE_V", c.drive_v.empty() ? std::nullopt : std::optional{c.drive_v}};
    fs::current_path(c.working);
    const DriveMapStatus status = drive_map_init();
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_TRUE(status.warnings.empty());
    EXPECT_EQ(drive_map_root(21), c.root_v);
    EXPECT_EQ(drive_mapped(2), c.drive_v.empty());
    if (c.drive_v.empty() && c.home_exists) {
      EXPECT_EQ(get_current_drive(), 21);
      EXPECT_EQ(drive_map_directory(21), "VELMAK");
    }
  }
}

}  // namespace
