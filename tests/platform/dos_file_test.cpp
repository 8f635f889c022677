#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/dos/dos_file.h"
#include "platform/dos/drive_map.h"
#include "platform_fixtures.h"
#include "support/fake_host.h"

namespace {

class DosFileTest : public TwoDriveTest {};

std::string read_all(std::FILE* stream) {
  std::string text;
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
    text += static_cast<char>(c);
  }
  return text;
}

bool write_text(const char* dos_path, const char* mode, const std::string& text) {
  std::FILE* stream = dos_fopen(dos_path, mode);
  if (stream == nullptr) {
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fclose(stream) == 0 && written;
}

TEST_F(DosFileTest, ReadsByPaddedNameInAnyCase) {
  c_drive.write_file("Week.skd", "plan");
  for (const char* path : {"WEEK    .SKD", "week.skd", "C:\\WEEK.SKD"}) {
    std::FILE* stream = dos_fopen(path, "rb");
    ASSERT_NE(stream, nullptr) << path;
    EXPECT_EQ(read_all(stream), "plan") << path;
    std::fclose(stream);
  }
}

TEST_F(DosFileTest, WritesCreateUpperCaseNamesAndReuseExistingOnes) {
  ASSERT_TRUE(write_text("pay     .skd", "wb", "new"));
  EXPECT_EQ(c_drive.read_file("PAY.SKD"), "new");
  c_drive.write_file("run.log", "ab");
  ASSERT_TRUE(write_text("RUN.LOG", "ab", "cd"));
  EXPECT_EQ(c_drive.read_file("run.log"), "abcd");
  ASSERT_TRUE(write_text("RUN.LOG", "wb", "e"));
  EXPECT_EQ(c_drive.read_file("run.log"), "e");
  std::FILE* update = dos_fopen("run.log", "r+b");
  ASSERT_NE(update, nullptr);
  std::fputc('f', update);
  std::fclose(update);
  EXPECT_EQ(c_drive.read_file("run.log"), "f");
  EXPECT_FALSE(std::filesystem::exists(c_drive.root() / "RUN.LOG"));
}

TEST_F(DosFileTest, ReadOnlyFilesAreNeverWritten) {
  c_drive.write_file("ro.skd", "keep");
  chmod((c_drive.root() / "ro.skd").c_str(), 0444);
  for (const char* mode : {"wb", "w", "ab", "a+b", "r+b", "rb+", "w+b"}) {
    EXPECT_EQ(dos_fopen("RO.SKD", mode), nullptr) << mode;
    EXPECT_EQ(errno, EACCES) << mode;
  }
  EXPECT_EQ(c_drive.read_file("ro.skd"), "keep");
  std::FILE* reading = dos_fopen("RO.SKD", "rb");
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(read_all(reading), "keep");
  std::fclose(reading);
}

TEST_F(DosFileTest, RefusedOpens) {
  c_drive.write_file("Sub/file.txt", "x");
  ASSERT_EQ(mkfifo((c_drive.root() / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* path;
    const char* mode;
  };
  const Case cases[] = {
      {"MISSING.SKD", "rb"},  {"MISSING.SKD", "r+b"},  {"\\NOPE\\NEW.SKD", "wb"},
      {"SUB", "rb"},          {"SUB", "wb"},           {"\\", "rb"},
      {"PIPE", "rb"},         {"PIPE", "wb"},          {"PIPE", "ab"},
      {"SUB\\FILE.TXT", ""},  {"SUB\\FILE.TXT", "rw"}, {"SUB\\FILE.TXT", "x"},
      {"SUB/FILE.TXT", "rb"}, {"E:\\X", "wb"},
  };
  for (const Case& c : cases) {
    std::FILE* stream = dos_fopen(c.path, c.mode);
    EXPECT_EQ(stream, nullptr) << c.path << " " << c.mode;
    if (stream != nullptr) {
      std::fclose(stream);
    }
  }
  EXPECT_EQ(dos_fopen(nullptr, "rb"), nullptr);
  EXPECT_EQ(dos_fopen("SUB\\FILE.TXT", nullptr), nullptr);
}

}  // namespace
