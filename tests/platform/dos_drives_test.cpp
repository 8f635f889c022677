#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform_fixtures.h"
#include "support/fake_host.h"

namespace {

class DosDrivesTest : public TwoDriveTest {
 protected:
  void SetUp() override {
    TwoDriveTest::SetUp();
    c_drive.write_file("Sched/Plans/a.skd", "x");
    d_drive.write_file("Data/b.txt", "x");
  }
};

std::string current_directory(int16_t drive) {
  char buffer[64];
  std::memset(buffer, 'x', sizeof buffer);
  const int16_t result = get_current_directory(buffer, drive);
  return std::to_string(result) + ":" + buffer;
}

TEST_F(DosDrivesTest, SelectDriveReportsTheLastDriveAndIgnoresUnmappedOnes) {
  EXPECT_EQ(select_drive(3), 4);
  EXPECT_EQ(get_current_drive(), 3);
  for (const int16_t unmapped : {0, 4, 25, 26, -1, 1000}) {
    EXPECT_EQ(select_drive(unmapped), 4) << unmapped;
    EXPECT_EQ(get_current_drive(), 3) << unmapped;
  }
  TempDrive z_drive{'Z'};
  EXPECT_EQ(select_drive(2), 26);
}

TEST_F(DosDrivesTest, ChangeDirectory) {
  struct Case {
    const char* path;
    int16_t result;
    std::string c_directory;
    std::string d_directory;
  };
  // Each row starts where the one before left off.
  const Case cases[] = {
      {"\\SCHED", 0, "SCHED", ""},
      {"plans", 0, "SCHED\\PLANS", ""},
      {"..", 0, "SCHED", ""},
      {"\\NOPE", 3, "SCHED", ""},
      {"\\SCHED\\PLANS\\A.SKD", 3, "SCHED", ""},
      {"D:\\DATA", 0, "SCHED", "DATA"},
      {"D:..", 0, "SCHED", ""},
      {"E:\\", 3, "SCHED", ""},
      {"", 3, "SCHED", ""},
      {"\\..\\..", 0, "", ""},
      {"c:\\sched\\.\\plans\\", 0, "SCHED\\PLANS", ""},
      {"\\SCHED/PLANS", 3, "SCHED\\PLANS", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(change_directory(c.path), c.result) << c.path;
    EXPECT_EQ(current_directory(2), "0:" + c.c_directory) << c.path;
    EXPECT_EQ(current_directory(3), "0:" + c.d_directory) << c.path;
    EXPECT_EQ(get_current_drive(), 2) << c.path;
  }
}

TEST_F(DosDrivesTest, CurrentDirectoryOfAnInvalidDriveIsError15) {
  for (const int16_t drive : {0, 4, 26, -1}) {
    EXPECT_EQ(current_directory(drive), "15:") << drive;
  }
}

TEST_F(DosDrivesTest, DirectoryDeeperThanDosCanNameIsNotEntered) {
  std::string path;
  for (int i = 0; i < 8; ++i) {
    path += "/D1234567";
  }
  c_drive.write_file(path.substr(1) + "/f", "x");
  std::string dos_path = path;
  std::replace(dos_path.begin(), dos_path.end(), '/', '\\');
  EXPECT_EQ(change_directory(dos_path.substr(0, 63).c_str()), 0);  // seven names, 62 characters
  EXPECT_EQ(change_directory(dos_path.c_str()), 3);                // eight names, 71 characters
  EXPECT_EQ(current_directory(2).size(), 2 + 62u);
}

TEST_F(DosDrivesTest, FileAttributes) {
  c_drive.write_file("ro.skd", "x");
  chmod((c_drive.root() / "ro.skd").c_str(), 0444);
  c_drive.write_file("group.skd", "x");
  chmod((c_drive.root() / "group.skd").c_str(), 0466);  // others may write, the owner may not
  const std::pair<const char*, int16_t> cases[] = {
      {"\\SCHED\\PLANS\\A.SKD", attribute_archive},
      {"\\ro.skd", attribute_archive | attribute_read_only},
      {"\\GROUP.SKD", attribute_archive | attribute_read_only},
      {"\\SCHED", attribute_directory},
      {"D:\\DATA\\B.TXT", attribute_archive},
      {"\\MISSING.SKD", -1},
      {"E:\\X", -1},
      {"", -1},
  };
  for (const auto& [path, attributes] : cases) {
    EXPECT_EQ(get_file_attributes(path), attributes) << path;
  }
}

}  // namespace
