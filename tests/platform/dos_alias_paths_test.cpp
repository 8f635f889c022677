// Host entries DOS cannot name, reached by their aliases wherever a DOS path is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform_fixtures.h"

namespace fs = std::filesystem;

namespace {

// C:\ holds "My Jobs" (MYJ~MPGP) with a schedule, a real MYJ~MPGP's twin of a
// long name's alias, and two names whose aliases meet.
class AliasPathTest : public TwoDriveTest {
 protected:
  void SetUp() override {
    TwoDriveTest::SetUp();
    for (const char* file : {"My Jobs/week.skd", "My Jobs/backup-scripts/run.bat", "christopher/NOTE.TXT",
                             "CHR~KUNA/OWN.TXT", "my jobs 4038/A.TXT", "my jobs 8526/B.TXT",
                             "\xC3\x9C"
                             "ber/X.TXT"}) {
      c_drive.write_file(file, "x");
    }
  }
  std::string host(const std::string& below) const { return below.empty() ? "" : (c_drive.root() / below).string(); }
};

TEST_F(AliasPathTest, AliasesReachTheirEntries) {
  const std::pair<std::string, std::string> cases[] = {
      {"\\MYJ~MPGP\\WEEK.SKD", "My Jobs/week.skd"},
      {"\\myj~mpgp\\week.skd", "My Jobs/week.skd"},
      {"\\MYJ~MPGP\\BAC~JACY\\RUN.BAT", "My Jobs/backup-scripts/run.bat"},
      {"\\\x9A"
       "BER\\X.TXT",
       "\xC3\x9C"
       "ber/X.TXT"},
      // A real entry of the alias's name keeps it; the long name is then out of reach.
      {"\\CHR~KUNA\\OWN.TXT", "CHR~KUNA/OWN.TXT"},
      {"\\CHR~KUNA\\NOTE.TXT", ""},
      {"\\My Jobs\\WEEK.SKD", ""},
      {"\\MYJ~ZO8C\\A.TXT", ""},
  };
  for (const auto& [dos_path, expected] : cases) {
    EXPECT_EQ(resolve_existing(dos_path).value_or(""), host(expected)) << dos_path;
  }
  EXPECT_EQ(resolve_for_create("\\MYJ~MPGP\\NEW.SKD").value_or(""), host("My Jobs/NEW.SKD"));
  EXPECT_EQ(resolve_for_create("\\\x82T\x82.SKD").value_or(""), host("\xC3\xA9T\xC3\xA9.SKD"));
}

TEST_F(AliasPathTest, ASharedAliasSaysWhichEntriesShareIt) {
  EXPECT_FALSE(resolve_existing("C:\\MYJ~ZO8C\\A.TXT"));
  const std::optional<SharedAlias> shared = last_shared_alias();
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->alias, "MYJ~ZO8C");
  EXPECT_EQ(shared->host_names, (std::vector<std::string>{"my jobs 4038", "my jobs 8526"}));
  EXPECT_FALSE(resolve_existing("C:\\MYJ~MPGP\\WEEK.SKD") && last_shared_alias());

  // Once one is renamed the other has its alias again.
  fs::rename(c_drive.root() / "my jobs 8526", c_drive.root() / "other");
  EXPECT_EQ(resolve_existing("C:\\MYJ~ZO8C\\A.TXT").value_or(""), host("my jobs 4038/A.TXT"));
}

TEST_F(AliasPathTest, TheCurrentDirectoryShowsAliases) {
  ASSERT_EQ(change_directory("\\MYJ~MPGP\\BAC~JACY"), 0);
  EXPECT_EQ(drive_map_directory(2), "MYJ~MPGP\\BAC~JACY");
  EXPECT_EQ(dos_absolute("run.bat").value_or(""), "C:\\MYJ~MPGP\\BAC~JACY\\RUN.BAT");
  EXPECT_EQ(resolve_existing("RUN.BAT").value_or(""), host("My Jobs/backup-scripts/run.bat"));
}

TEST_F(AliasPathTest, AnAliasStaysWhenTheDirectoryChanges) {
  for (const char* file : {"My Jobs 2/x", "my Jobs/y", "Myjobs/z", "MYJ~0000/w"}) {
    c_drive.write_file(file, "x");
  }
  fs::remove_all(c_drive.root() / "christopher");
  EXPECT_EQ(resolve_existing("\\MYJ~MPGP\\WEEK.SKD").value_or(""), host("My Jobs/week.skd"));
}

}  // namespace
