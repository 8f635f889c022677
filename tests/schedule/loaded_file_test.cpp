// Telling the schedule file the editor loaded from one another program saved since.
#include "schedule/loaded_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/dos/dos_file.h"
#include "support/fake_host.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* week_name = "WEEK    .SKD";

// A header and two lines, then bytes past the ten lines the editor reads.
std::string week_bytes() {
  std::string bytes(13 * 150, '\0');
  bytes.replace(0, 12, week_name);
  bytes[13] = '\x1A';
  bytes.replace(150, 8, "C:\\HELLO");
  bytes.replace(300, 8, "C:\\HELLO");
  return bytes;
}

bool loaded_file_unchanged() { return identify_schedule_file(week_name) == loaded_file.identity; }

class LoadedFileTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    drive.emplace('C');
    drive->write_file("WEEK.SKD", week_bytes());
  }
  void TearDown() override {
    drive.reset();
    HostTest::TearDown();
  }
  fs::path week_path() const { return drive->root() / "WEEK.SKD"; }
  // Keeps the file's modification time as it was, so that only the other signs tell.
  void keeping_time(const std::function<void()>& change) const {
    struct stat before {};
    ASSERT_EQ(stat(week_path().c_str(), &before), 0);
    change();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, week_path().c_str(), times, 0), 0);
  }
  std::optional<TempDrive> drive;
};

TEST_F(LoadedFileTest, TheFileAsLoadedIsUnchangedUntilAnotherSaveTouchesIt) {
  const struct Case {
    const char* what;
    std::function<void()> change;
    bool unchanged;
  } cases[] = {
      {"left alone", [] {}, true},
      {"a line's byte, same size and time",
       [this] {
         keeping_time([this] {
           std::string bytes = week_bytes();
           bytes[300 + 3] = 'J';
           drive->write_file("WEEK.SKD", bytes);
         });
       },
       false},
      {"a line added at the end, same time",
       [this] {
         keeping_time([this] { drive->write_file("WEEK.SKD", week_bytes() + week_bytes().substr(150, 150)); });
       },
       false},
      {"the same bytes with a later time",
       [this] {
         const struct timespec later[2] = {{0, UTIME_OMIT}, {2'000'000'000, 0}};
         ASSERT_EQ(utimensat(AT_FDCWD, week_path().c_str(), later, 0), 0);
       },
       false},
      {"replaced by a copy of itself, same time",
       [this] {
         keeping_time([this] {
           fs::copy_file(week_path(), drive->root() / "COPY");
           fs::rename(drive->root() / "COPY", week_path());
         });
       },
       false},
      {"removed", [this] { fs::remove(week_path()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drive->write_file("WEEK.SKD", week_bytes());
    remember_loaded_file(week_name);
    c.change();
    EXPECT_EQ(loaded_file_unchanged(), c.unchanged);
  }
}

TEST_F(LoadedFileTest, AFileThatWasNotThereIsUnchangedOnlyWhileItStaysAway) {
  fs::remove(week_path());
  remember_loaded_file(week_name);
  EXPECT_TRUE(loaded_file_unchanged());
  drive->write_file("WEEK.SKD", week_bytes());
  EXPECT_FALSE(loaded_file_unchanged());
}

TEST_F(LoadedFileTest, ASaveRememberedIsTheNewKnownFile) {
  remember_loaded_file(week_name);
  ASSERT_TRUE(dos_replace_file(week_name, true, [](std::FILE* file) { return std::fputc('W', file) != EOF; }));
  EXPECT_FALSE(loaded_file_unchanged());
  remember_loaded_file(week_name);
  EXPECT_TRUE(loaded_file_unchanged());
}

}  // namespace
