#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/host/install_record.h"
#include "platform_fixtures.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

constexpr const char installed_variable[] = "VELMAK_TEST_INSTALLED_DIR";

std::string file_bytes(const fs::path& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

void put_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream{path, std::ios::binary | std::ios::trunc} << bytes;
}

mode_t mode_of(const fs::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

int exit_status(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Also run by the test below inside a patched copy of this program, with the
// directory written into it: the image then holds what the file holds.
TEST(InstallRecord, ImageCarriesTheRecordOfItsFile) {
  const char* expected = std::getenv(installed_variable);
  const InstallArea& area = installed_area();
  EXPECT_EQ(installed_mark(), expected == nullptr ? 0 : 1);
  EXPECT_EQ(std::string(area.directory, strnlen(area.directory, install_dir_size)),
            expected == nullptr ? "" : expected);
}

class InstallRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = base / "VELMAK.EXE";
    fs::copy_file("/proc/self/exe", program);
    fs::permissions(program, fs::perms(0750));
    offset = find_install_record(program);
    ASSERT_GT(offset, 0);
  }
  size_t at(int field_offset) const { return static_cast<size_t>(offset) + field_offset; }
  TempDirectory temp;
  const fs::path& base = temp.path();
  fs::path program;
  long offset = -1;
};

TEST_F(InstallRecordTest, OnlyTheRecordBytesChange) {
  const std::string before = file_bytes(program);
  ASSERT_EQ(before.substr(at(0), install_area_size), std::string(install_area_size, '\0'));
  const InstallWriteResult result = write_install_record(program, "C:\\SCHED");
  ASSERT_TRUE(result.ok) << result.error;
  const std::string after = file_bytes(program);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(at(0), 9), "C:\\SCHED\0"s);
  EXPECT_EQ(after.substr(at(install_dir_size), 2), "\x01\x00"s);
  size_t changed = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const bool in_record = (i >= at(0) && i < at(9)) || i == at(install_dir_size);
    if (before[i] != after[i]) {
      ++changed;
      EXPECT_TRUE(in_record) << "byte " << i << " changed";
    }
  }
  EXPECT_EQ(changed, 9u) << "C:\\SCHED (its zero was zero already) and the mark";
  EXPECT_EQ(mode_of(program), 0750u);
  EXPECT_EQ(find_install_record(program), offset);
}

TEST_F(InstallRecordTest, AShorterDirectoryLeavesTheOldTail) {
  ASSERT_TRUE(write_install_record(program, "C:\\SCHEDULE").ok);
  ASSERT_TRUE(write_install_record(program, "D:\\A").ok);
  EXPECT_EQ(file_bytes(program).substr(at(0), 12), "D:\\A\0HEDULE\0"s);
  const std::string longest(install_dir_size - 1, 'X');
  ASSERT_TRUE(write_install_record(program, longest).ok);
  EXPECT_EQ(file_bytes(program).substr(at(0), install_area_size), longest + "\0\x01\x00"s);
}

TEST_F(InstallRecordTest, ThePatchedProgramReadsItsRecordFromMemory) {
  ASSERT_TRUE(write_install_record(program, "C:\\VELMAK").ok);
  setenv(installed_variable, "C:\\VELMAK", 1);
  const int status = exit_status(program.string() + " --gtest_filter=InstallRecord.ImageCarriesTheRecordOfItsFile" +
                                 " > " + (base / "run.txt").string() + " 2>&1");
  unsetenv(installed_variable);
  EXPECT_EQ(status, 0) << file_bytes(base / "run.txt");
}

TEST_F(InstallRecordTest, RefusedWritesChangeNothing) {
  const std::string before = file_bytes(program);
  struct Case {
    std::string directory;
    std::string error_part;
  };
  const Case cases[] = {
      {std::string(install_dir_size, 'X'), "longer than 63"},
      {"", "No directory"},
      {"C:\\A\0B"s, "NUL"},
  };
  for (const Case& c : cases) {
    const InstallWriteResult result = write_install_record(program, c.directory);
    EXPECT_FALSE(result.ok) << c.directory.size();
    EXPECT_NE(result.error.find(c.error_part), std::string::npos) << result.error;
  }
  fs::permissions(program, fs::perms(0550));
  const InstallWriteResult read_only = write_install_record(program, "C:\\SCHED");
  EXPECT_FALSE(read_only.ok);
  EXPECT_NE(read_only.error.find("read-only"), std::string::npos) << read_only.error;
  EXPECT_EQ(file_bytes(program), before);
  EXPECT_FALSE(write_install_record(base / "missing", "C:\\SCHED").ok);
  EXPECT_EQ(std::distance(fs::directory_iterator{base}, fs::directory_iterator{}), 1) << "no copy left behind";
}

TEST_F(InstallRecordTest, WritingThroughALinkPatchesItsTarget) {
  fs::create_symlink(program, base / "link");
  ASSERT_TRUE(write_install_record(base / "link", "C:\\L").ok);
  EXPECT_TRUE(fs::is_symlink(base / "link"));
  EXPECT_EQ(file_bytes(program).substr(at(0), 5), "C:\\L\0"s);
}

TEST_F(InstallRecordTest, FilesWithoutARecord) {
  const std::string image = file_bytes(program);
  std::string wrong_class = image;
  wrong_class[4] = 1;  // ELFCLASS32
  std::string far_headers = image;
  far_headers.replace(0x28, 8, "\xff\xff\xff\xff\xff\xff\xff\x7f"s);  // e_shoff
  std::string renamed = image;
  const size_t name = renamed.rfind(".velmak_install");
  ASSERT_NE(name, std::string::npos);
  renamed[name + 1] = 'W';
  // The record's section header, found by its name, made to lay the record over
  // the ELF header, then over the section headers (sh_offset is at 18h).
  const auto le = [](const std::string& bytes, size_t at, size_t width) {
    uint64_t value = 0;
    std::memcpy(&value, bytes.data() + at, width);
    return value;
  };
  const uint64_t headers = le(image, 0x28, 8);
  const uint64_t names = le(image, headers + 64 * le(image, 0x3e, 2) + 0x18, 8);
  size_t record_header = 0;
  for (size_t entry = headers; entry + 64 <= image.size() && record_header == 0; entry += 64) {
    if (image.compare(names + le(image, entry, 4), 16, ".velmak_install\0"s) == 0) {
      record_header = entry;
    }
  }
  ASSERT_NE(record_header, 0u);
  std::string over_elf_header = image;
  over_elf_header.replace(record_header + 0x18, 8, 8, '\0');
  std::string over_section_headers = image;
  std::memcpy(over_section_headers.data() + record_header + 0x18, &headers, sizeof headers);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "#!/bin/sh\necho not a program\n"},
      {"header only", image.substr(0, 64)},
      {"cut short", image.substr(0, image.size() / 2)},
      {"32-bit class", wrong_class},
      {"section headers beyond the end", far_headers},
      {"no section of that name", renamed},
      {"record over the ELF header", over_elf_header},
      {"record over the section headers", over_section_headers},
  };
  for (const auto& [description, bytes] : cases) {
    put_bytes(base / "other", bytes);
    EXPECT_EQ(find_install_record(base / "other"), -1) << description;
    const InstallWriteResult result = write_install_record(base / "other", "C:\\SCHED");
    EXPECT_FALSE(result.ok) << description;
    // Compared as a whole: a diff of two program images would take all memory.
    EXPECT_TRUE(file_bytes(base / "other") == bytes) << description;
  }
  EXPECT_EQ(find_install_record(base), -1) << "a directory";
}

TEST_F(InstallRecordTest, SetdirTool) {
  const fs::path tool = fs::path{VELMAK_BIN_DIR} / "velmak-setdir";
  ASSERT_TRUE(fs::exists(tool)) << "build the velmak-setdir target first";
  const std::string run = tool.string() + " ";
  const std::string quiet = " > /dev/null 2>&1";
  struct Case {
    std::string arguments;
    int status;
  };
  std::string too_long = "C:";  // eight names of eight letters: 74 characters
  for (int i = 0; i < 8; ++i) {
    too_long += "\\\\XXXXXXXX";
  }
  const Case cases[] = {
      {"", 2},
      {program.string(), 2},
      {program.string() + " C:\\\\A extra", 2},
      {program.string() + " VELMAK", 2},
      {program.string() + " C:VELMAK", 2},
      {program.string() + " C:/VELMAK", 2},
      {program.string() + " 'C:\\MY VELMAK'", 2},
      {program.string() + " C:\\\\.VELMAK", 2},
      {program.string() + " C:\\\\SCHEDULER", 2},
      {program.string() + " C:\\\\" + std::string(70, 'X'), 2},
      {program.string() + " " + too_long, 1},
      {(base / "missing").string() + " C:\\\\VELMAK", 1},
  };
  const std::string before = file_bytes(program);
  for (const Case& c : cases) {
    EXPECT_EQ(exit_status(run + c.arguments + quiet), c.status) << c.arguments;
  }
  EXPECT_EQ(file_bytes(program), before);
  fs::copy_file(tool, base / "setdir-copy");
  EXPECT_EQ(exit_status(run + (base / "setdir-copy").string() + " c:\\\\velmak" + quiet), 0);
  const long tool_offset = find_install_record(base / "setdir-copy");
  ASSERT_GT(tool_offset, 0);
  EXPECT_EQ(file_bytes(base / "setdir-copy").substr(static_cast<size_t>(tool_offset), install_area_size),
            "C:\\VELMAK" + std::string(install_dir_size - 9, '\0') + "\x01\x00"s);
}

}  // namespace
