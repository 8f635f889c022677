#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/dos/resident.h"
#include "platform/dos/resident_block_file.h"
#include "platform_fixtures.h"
#include "support/resident_fixture.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class BlockFileTest : public ::testing::Test {
 protected:
  TempDirectory temp;
  const fs::path& base = temp.path();
  std::optional<ScopedVariable> state{std::in_place, "VELMAK_STATE_DIR", (base / "state").string()};
};

mode_t mode_of(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST_F(BlockFileTest, CreatesAPrivateDirectoryAndBlock) {
  const BlockFileResult missing = open_block_file(false);
  EXPECT_EQ(missing.fd, -1);
  EXPECT_FALSE(missing.error.empty());
  state.emplace("VELMAK_STATE_DIR", (base / "new" / "state").string());
  const BlockFileResult block = open_block_file(true);
  ASSERT_GE(block.fd, 0) << block.error;
  close(block.fd);
  EXPECT_EQ(mode_of(base / "new"), 0700u);
  EXPECT_EQ(mode_of(base / "new" / "state"), 0700u);
  EXPECT_EQ(mode_of(resident_block_path()), 0600u);
  EXPECT_EQ(fs::file_size(resident_block_path()), static_cast<uintmax_t>(resident_block_size));
  const BlockFileResult again = open_block_file(false);
  EXPECT_GE(again.fd, 0) << again.error;
  close(again.fd);
}

TEST_F(BlockFileTest, RefusesBlocksOthersMayWrite) {
  struct Case {
    const char* description;
    void (*spoil)(const fs::path& directory, const fs::path& block);
  };
  const Case cases[] = {
      {"directory writable by others", [](const fs::path& d, const fs::path&) { chmod(d.c_str(), 0777); }},
      {"directory writable by the group", [](const fs::path& d, const fs::path&) { chmod(d.c_str(), 0770); }},
      {"block writable by the group", [](const fs::path&, const fs::path& b) { chmod(b.c_str(), 0660); }},
      {"block writable by others", [](const fs::path&, const fs::path& b) { chmod(b.c_str(), 0602); }},
      {"block is a link",
       [](const fs::path& d, const fs::path& b) {
         fs::rename(b, d / "elsewhere");
         fs::create_symlink(d / "elsewhere", b);
       }},
      {"block is a directory",
       [](const fs::path&, const fs::path& b) {
         fs::remove(b);
         fs::create_directory(b);
       }},
  };
  for (const Case& c : cases) {
    fs::remove_all(base / "state");
    const BlockFileResult made = open_block_file(true);
    ASSERT_GE(made.fd, 0) << made.error;
    close(made.fd);
    c.spoil(base / "state", resident_block_path());
    for (const bool create : {false, true}) {
      const BlockFileResult block = open_block_file(create);
      EXPECT_EQ(block.fd, -1) << c.description;
      EXPECT_FALSE(block.error.empty()) << c.description;
      if (block.fd >= 0) {
        close(block.fd);
      }
    }
    chmod((base / "state").c_str(), 0700);
  }
}

TEST_F(BlockFileTest, RefusesABlockOfAnotherUser) {
  const BlockFileResult made = open_block_file(true);
  ASSERT_GE(made.fd, 0) << made.error;
  close(made.fd);
  if (chown(resident_block_path().c_str(), 65534, 65534) != 0) {
    GTEST_SKIP() << "only root can give the block to another user";
  }
  const BlockFileResult block = open_block_file(false);
  EXPECT_EQ(block.fd, -1);
  EXPECT_NE(block.error.find("another user"), std::string::npos) << block.error;
}

TEST_F(BlockFileTest, TheLockTellsWhetherAResidentIsLive) {
  const BlockFileResult resident = open_block_file(true);
  const BlockFileResult scheduler = open_block_file(false);
  ASSERT_GE(resident.fd, 0);
  ASSERT_GE(scheduler.fd, 0);
  EXPECT_FALSE(block_has_resident(scheduler.fd));
  ASSERT_TRUE(take_resident_lock(resident.fd));
  EXPECT_TRUE(block_has_resident(scheduler.fd));
  EXPECT_TRUE(block_has_resident(resident.fd)) << "the holder's own probe";
  EXPECT_FALSE(take_resident_lock(scheduler.fd)) << "the probes left the lock exclusive";
  EXPECT_TRUE(block_has_resident(scheduler.fd));
  close(resident.fd);
  EXPECT_FALSE(block_has_resident(scheduler.fd));
  EXPECT_TRUE(take_resident_lock(scheduler.fd));
  close(scheduler.fd);
}

TEST_F(BlockFileTest, AProbeWhileAResidentLoadsNeverKeepsItOut) {
  const BlockFileResult scheduler = open_block_file(true);
  ASSERT_GE(scheduler.fd, 0) << scheduler.error;
  std::atomic<bool> loading{true};
  std::thread prober{[&] {
    while (loading) {
      block_has_resident(scheduler.fd);
    }
  }};
  int kept_out = 0;
  for (int load = 0; load < 2000; ++load) {
    const BlockFileResult resident = open_block_file(false);
    if (resident.fd >= 0) {
      kept_out += take_resident_lock(resident.fd) ? 0 : 1;
      close(resident.fd);
    }
  }
  loading = false;
  prober.join();
  close(scheduler.fd);
  EXPECT_EQ(kept_out, 0) << "loads that found the lock taken while no resident was there";
}

TEST(StateDirectory, ChosenFromTheEnvironment) {
  struct Case {
    std::optional<std::string> state_dir, xdg_state_home, home;
    std::string expected;
  };
  const Case cases[] = {
      {"/s/v", "/x", "/h", "/s/v"},
      {std::nullopt, "/x", "/h", "/x/velmak"},
      {"", "", "/h", "/h/.local/state/velmak"},
      {std::nullopt, std::nullopt, "/h", "/h/.local/state/velmak"},
  };
  for (const Case& c : cases) {
    const ScopedVariable state{"VELMAK_STATE_DIR", c.state_dir};
    const ScopedVariable xdg{"XDG_STATE_HOME", c.xdg_state_home};
    const ScopedVariable home{"HOME", c.home};
    EXPECT_EQ(state_directory(), c.expected) << c.expected;
    EXPECT_EQ(resident_block_path(), c.expected + "/resident.block");
  }
}

std::string far_bytes(uint16_t segment, uint16_t offset, size_t length) {
  std::string bytes(length, '\0');
  far_copy_from(segment, offset, bytes.data(), length);
  return bytes;
}

TEST(ResidentInterrupt, AnswersWithTheBlockOfALiveResident) {
  ResidentFixture resident;
  uint16_t signature_offset = 0;
  const uint16_t segment = resident_interrupt(signature_offset);
  ASSERT_NE(segment, 0);
  EXPECT_EQ(signature_offset, resident_signature_offset);
  EXPECT_EQ(far_bytes(segment, signature_offset, resident_signature_length),
            std::string(resident_signature, resident_signature_length));

  const std::string request(390, 'R');
  far_copy_to(segment, 3, request.data(), request.size());
  EXPECT_EQ(resident.read(3, 390), request);
  far_poke(segment, 387, 0);
  EXPECT_EQ(far_peek(segment, 387), 0);
  EXPECT_EQ(resident.read(386, 3), "R\0R"s);
  resident.write(387, "\x01");
  EXPECT_EQ(far_peek(segment, 387), 1);
}

TEST(ResidentInterrupt, AccessesOutsideTheBlockDoNothing) {
  ResidentFixture resident;
  uint16_t signature_offset = 0;
  const uint16_t segment = resident_interrupt(signature_offset);
  ASSERT_NE(segment, 0);
  const std::string bytes(20, 'Z');
  far_copy_to(segment, resident_block_size - 10, bytes.data(), bytes.size());
  far_copy_to(static_cast<uint16_t>(segment + 1), 0, bytes.data(), bytes.size());
  far_poke(segment, resident_block_size, 'Z');
  far_poke(segment, 0xFFFF, 'Z');
  EXPECT_EQ(fs::file_size(resident_block_path()), static_cast<uintmax_t>(resident_block_size));
  EXPECT_EQ(resident.read(0, resident_block_size).find('Z'), std::string::npos);
  EXPECT_EQ(far_peek(static_cast<uint16_t>(segment + 1), signature_offset), 0);
  std::string target = "unchanged";
  far_copy_from(segment, resident_block_size - 4, target.data(), target.size());
  EXPECT_EQ(target, "unchanged");
}

TEST(ResidentInterrupt, NoAnswerWithoutALiveResident) {
  uint16_t signature_offset = 0;
  {
    ResidentFixture resident;
    resident.unload();
    EXPECT_EQ(resident_interrupt(signature_offset), 0) << "block left by an unloaded resident";
  }
  ScopedVariable state{"VELMAK_STATE_DIR", "/nonexistent/velmak-state"};
  EXPECT_EQ(resident_interrupt(signature_offset), 0) << "no block at all";
  ResidentFixture resident;
  const uint16_t segment = resident_interrupt(signature_offset);
  ASSERT_NE(segment, 0);
  resident.unload();
  EXPECT_EQ(resident_interrupt(signature_offset), 0);
  EXPECT_EQ(far_peek(segment, signature_offset), 0) << "the old segment reaches nothing";
}

}  // namespace
