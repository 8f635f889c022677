#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "platform_fixtures.h"
#include "support/child_process.h"
#include "support/unwritable.h"

namespace fs = std::filesystem;

namespace {

class ReadOnlyTest : public TwoDriveTest {
 protected:
  fs::path week() const { return c_drive.root() / "JOBS" / "WEEK.SKD"; }
};

bool is_read_only(int16_t attributes) { return attributes >= 0 && (attributes & attribute_read_only) != 0; }

bool replace_week() {
  return dos_replace_file("C:\\JOBS\\WEEK.SKD", true, [](std::FILE* file) { return std::fputc('X', file) != EOF; });
}

// What the child finds, as bits of its exit status.
constexpr int not_read_only = 1;
constexpr int replaced = 2;

int read_only_findings() {
  return (is_read_only(get_file_attributes("C:\\JOBS\\WEEK.SKD")) ? 0 : not_read_only) |
         (replace_week() ? replaced : 0);
}

TEST_F(ReadOnlyTest, AFileThisUserCannotReplaceReadsAsReadOnlyAndStaysAsItWas) {
  std::string not_set_up;
  int tried = 0;
  for (const Unwritable how : {Unwritable::another_users_file, Unwritable::unwritable_directory,
                               Unwritable::immutable_file, Unwritable::read_only_mount}) {
    SCOPED_TRACE(unwritable_name(how));
    c_drive.write_file("JOBS/WEEK.SKD", "old");
    const int status = run_in_child([this, how] {
      return make_unwritable(how, c_drive.root(), week()) ? read_only_findings() : child_cannot_set_up;
    });
    undo_unwritable(how, week());
    if (status == child_cannot_set_up) {
      not_set_up += std::string(" [") + unwritable_name(how) + "]";
      continue;
    }
    ++tried;
    EXPECT_EQ(status, 0) << "1: not shown read-only, 2: replaced";
    EXPECT_EQ(c_drive.read_file("JOBS/WEEK.SKD"), "old");
    fs::remove(week());
  }
  // The owner's write bit decides for root too; a file this user owns and can write is not read-only.
  c_drive.write_file("JOBS/WEEK.SKD", "old");
  fs::permissions(week(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(read_only_findings(), 0);
  fs::permissions(week(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(read_only_findings(), not_read_only | replaced);
  EXPECT_EQ(c_drive.read_file("JOBS/WEEK.SKD"), "Xld");
  if (tried == 0) {
    GTEST_SKIP() << "no case could be set up here:" << not_set_up;
  }
  if (!not_set_up.empty()) {
    std::printf("not set up here:%s\n", not_set_up.c_str());
  }
}

TEST_F(ReadOnlyTest, ALinkIsJudgedByTheDirectoryOfTheFileItNames) {
  // The link's own directory takes new files; the one of the file it names does not.
  c_drive.write_file("STORE/week", "old");
  fs::create_directories(c_drive.root() / "JOBS");
  fs::create_symlink("../STORE/week", week());
  constexpr uid_t nobody = 65534;
  const int status = run_in_child([this] {
    if (geteuid() != 0 || chown((c_drive.root() / "STORE" / "week").c_str(), nobody, nobody) != 0 ||
        chown((c_drive.root() / "JOBS").c_str(), nobody, nobody) != 0 ||
        !make_unwritable(Unwritable::unwritable_directory, c_drive.root(), c_drive.root() / "STORE" / "week")) {
      return child_cannot_set_up;
    }
    return read_only_findings();
  });
  if (status == child_cannot_set_up) {
    GTEST_SKIP() << "only root can set up another user's directory";
  }
  EXPECT_EQ(status, 0) << "1: not shown read-only, 2: replaced";
  EXPECT_EQ(c_drive.read_file("STORE/week"), "old");
  EXPECT_TRUE(fs::is_symlink(week()));
}

}  // namespace
