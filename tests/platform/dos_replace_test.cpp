#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "platform/host/host_replace.h"
#include "platform_fixtures.h"
#include "support/child_process.h"

namespace fs = std::filesystem;

namespace {

const std::string old_bytes = "OLD SCHEDULE " + std::string(437, 'o');
const std::string new_bytes = "NEW " + std::string(146, 'n');

bool write_bytes(std::FILE* file, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool replace_with(const std::string& bytes, bool keep_old = false) {
  return dos_replace_file("WEEK    .SKD", keep_old, [&bytes](std::FILE* file) { return write_bytes(file, bytes); });
}

std::vector<std::string> entries(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// The names that the DOS directory search finds for "????????.SKD".
std::vector<std::string> listed_schedules() {
  uint8_t search[fcb_size] = {};
  std::memcpy(search + fcb_name, "????????SKD", 11);
  uint8_t found[fcb_search_result_size] = {};
  set_dta(found);
  std::vector<std::string> names;
  for (int16_t result = fcb_find_first(search); result == 0; result = fcb_find_next(search)) {
    names.emplace_back(reinterpret_cast<const char*>(found + fcb_name), 8);
  }
  return names;
}

ReplaceStep failing_step = ReplaceStep::copy_old;
bool fail_one_step(ReplaceStep step) { return step != failing_step; }
bool kill_at_step(ReplaceStep step) {
  if (step == failing_step) {
    raise(SIGKILL);
  }
  return true;
}

class DosReplaceTest : public TwoDriveTest {
 protected:
  void TearDown() override {
    set_replace_fault_hook(nullptr);
    TwoDriveTest::TearDown();
  }
  fs::path week() const { return c_drive.root() / "WEEK.SKD"; }
};

TEST_F(DosReplaceTest, TheNewFileKeepsTheOldOnesModeOwnerAndLink) {
  c_drive.write_file("STORE/week.real", old_bytes);
  const fs::path real = c_drive.root() / "STORE" / "week.real";
  fs::create_symlink(real, week());
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  const bool as_root = geteuid() == 0;
  if (as_root) {
    ASSERT_EQ(chown(real.c_str(), 1234, 5678), 0);
  }

  ASSERT_TRUE(replace_with(new_bytes));
  EXPECT_TRUE(fs::is_symlink(week()));
  EXPECT_EQ(c_drive.read_file("STORE/week.real"), new_bytes);
  struct stat info {};
  ASSERT_EQ(stat(real.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (as_root) {
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 5678u);
  }
  EXPECT_EQ(entries(c_drive.root() / "STORE"), std::vector<std::string>{"week.real"});
}

TEST_F(DosReplaceTest, KeepingTheOldFileWritesOverACopyOfIt) {
  c_drive.write_file("WEEK.SKD", "abcdef");
  ASSERT_TRUE(dos_replace_file(
      "WEEK.SKD", true, [](std::FILE* file) { return std::fseek(file, 2, SEEK_SET) == 0 && write_bytes(file, "XY"); }));
  EXPECT_EQ(c_drive.read_file("WEEK.SKD"), "abXYef");
}

TEST_F(DosReplaceTest, ANewFileGetsAnUpperCaseNameAndTheUsualMode) {
  const mode_t old_mask = umask(022);
  ASSERT_TRUE(dos_replace_file("new.skd", false, [](std::FILE* file) { return write_bytes(file, "x"); }));
  umask(old_mask);
  struct stat info {};
  ASSERT_EQ(stat((c_drive.root() / "NEW.SKD").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  EXPECT_EQ(entries(c_drive.root()), std::vector<std::string>{"NEW.SKD"});
}

TEST_F(DosReplaceTest, EveryFailureLeavesTheOldFileAndNothingElse) {
  struct Case {
    const char* what;
    bool keep_old;
    bool (*hook)(ReplaceStep);
    ReplaceStep step;
    rlim_t size_limit;  // 0: none
    bool contents_written;
  };
  const Case cases[] = {
      {"disk full while writing", false, nullptr, ReplaceStep::copy_old, 100, true},
      {"disk full while copying the old file", true, nullptr, ReplaceStep::copy_old, 300, true},
      {"error copying the old file", true, fail_one_step, ReplaceStep::copy_old, 0, true},
      {"error syncing", false, fail_one_step, ReplaceStep::sync_file, 0, true},
      {"error renaming", true, fail_one_step, ReplaceStep::rename, 0, true},
      {"the writer gives up", false, nullptr, ReplaceStep::copy_old, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c_drive.write_file("WEEK.SKD", old_bytes);
    // In a child, so that the size limit and the hook end with it.
    const int status = run_in_child([&c] {
      failing_step = c.step;
      set_replace_fault_hook(c.hook);
      if (c.size_limit != 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{c.size_limit, c.size_limit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      const bool replaced = dos_replace_file(
          "WEEK.SKD", c.keep_old, [&c](std::FILE* file) { return write_bytes(file, new_bytes) && c.contents_written; });
      return replaced ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(c_drive.read_file("WEEK.SKD"), old_bytes);
    EXPECT_EQ(entries(c_drive.root()), std::vector<std::string>{"WEEK.SKD"});
  }
}

TEST_F(DosReplaceTest, KeepingAFileThatIsNotThereCreatesNothing) {
  EXPECT_FALSE(replace_with(new_bytes, true));
  EXPECT_TRUE(fs::is_empty(c_drive.root()));
}

TEST_F(DosReplaceTest, AKillAtAnyStepLeavesTheOldFileOrTheNewOne) {
  // The new bytes go over a copy of the old file.
  const std::string new_file = new_bytes + old_bytes.substr(new_bytes.size());
  struct Case {
    ReplaceStep step;
    const std::string& survivor;
  };
  const Case cases[] = {
      {ReplaceStep::copy_old, old_bytes},
      {ReplaceStep::sync_file, old_bytes},
      {ReplaceStep::rename, old_bytes},
      {ReplaceStep::sync_directory, new_file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    for (const std::string& name : entries(c_drive.root())) {
      fs::remove(c_drive.root() / name);
    }
    c_drive.write_file("WEEK.SKD", old_bytes);
    const int status = run_in_child([&c] {
      failing_step = c.step;
      set_replace_fault_hook(kill_at_step);
      return replace_with(new_bytes, true) ? 1 : 0;
    });
    ASSERT_EQ(status, child_killed);
    EXPECT_EQ(c_drive.read_file("WEEK.SKD"), c.survivor);
    // What the kill left behind is no schedule to the directory search, and the next replacement works.
    EXPECT_EQ(listed_schedules(), std::vector<std::string>{"WEEK    "});
    ASSERT_TRUE(replace_with(new_bytes + "2"));
    EXPECT_EQ(c_drive.read_file("WEEK.SKD"), new_bytes + "2");
    EXPECT_EQ(entries(c_drive.root()), std::vector<std::string>{"WEEK.SKD"}) << "the next save cleared the kill's file";
  }
}

// Only a new file nobody holds is a kill's leftover: a save under way holds
// its own, and a link planted under such a name is not followed or removed.
TEST_F(DosReplaceTest, WhatIsNoLeftoverOfAKillIsLeftAlone) {
  c_drive.write_file("WEEK.SKD", old_bytes);
  c_drive.write_file("target.txt", "kept");
  fs::create_symlink(c_drive.root() / "target.txt", c_drive.root() / ".WEEK.SKD.new-linked");
  const fs::path held = c_drive.root() / ".WEEK.SKD.new-inwork";
  c_drive.write_file(held.filename().string(), "another save's bytes");
  const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  c_drive.write_file(".OTHER.SKD.new-abcdef", "not this file's");

  ASSERT_TRUE(replace_with(new_bytes));
  EXPECT_EQ(c_drive.read_file("WEEK.SKD"), new_bytes);
  EXPECT_TRUE(fs::is_symlink(c_drive.root() / ".WEEK.SKD.new-linked"));
  EXPECT_EQ(c_drive.read_file("target.txt"), "kept");
  EXPECT_EQ(c_drive.read_file(held.filename().string()), "another save's bytes");
  EXPECT_TRUE(fs::exists(c_drive.root() / ".OTHER.SKD.new-abcdef"));
  close(holder);
}

}  // namespace
