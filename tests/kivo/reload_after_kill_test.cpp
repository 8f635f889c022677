// KIVO killed with SIGKILL and loaded again at once: the new one is resident
// and runs the request that waited, every time.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "kivo/rules/resident_state.h"
#include "kivo_fixture.h"

namespace {

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

TEST_F(KivoProgramTest, AnImmediateReloadAfterAKillIsResidentAndRunsTheWaitingRequest) {
  constexpr int rounds = 50;
  std::string output;
  ASSERT_EQ(run_kivo("", output), 0) << output;
  for (int round = 1; round <= rounds; ++round) {
    // Due a few ticks on, so that it still waits when the resident dies.
    hand_over(batch_request(1, 4));
    const pid_t resident = read_resident_pid(block());
    ASSERT_GT(resident, 1);
    ASSERT_EQ(kill(resident, SIGKILL), 0);
    ASSERT_EQ(run_kivo("", output), 0) << "round " << round << ": " << output;
    EXPECT_EQ(output.find("already resident"), std::string::npos) << "round " << round << ": " << output;
    ASSERT_TRUE(wait_until([&] { return count_of(drive_file("JOBS/out.txt"), "velmak") == round; }, 10000))
        << "round " << round << "\n"
        << drive_file("JOBS/out.txt") << log_text();
    ASSERT_TRUE(wait_until([&] { return block()[state_offset::run_phase] == 0; }, 10000)) << "round " << round;
  }
  EXPECT_EQ(count_of(drive_file("JOBS/out.txt"), "ran one two"), rounds);
}

}  // namespace
