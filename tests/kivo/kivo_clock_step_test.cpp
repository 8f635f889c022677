// A clock offset moved under a running kivo: SIGHUP reads the configuration
// file's CLOCK_OFFSET anew, unless the variable fixed it at the load.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kivo/rules/resident_state.h"
#include "kivo_fixture.h"

namespace {

// An hour of ticks, a second or so short of an hour.
const uint32_t an_hour = scheduler_delay(0, 60, 0);

class KivoClockStepTest : public KivoProgramTest {
 protected:
  void write_config(const std::string& text) const { std::ofstream{config_file(), std::ios::binary} << text; }
  // Returns once kivo has handled this SIGHUP and every one before it.
  void hang_up() {
    const auto reopened = [&] {
      int count = 0;
      const std::string log = log_text();
      for (size_t at = log.find(reopened_text); at != std::string::npos; at = log.find(reopened_text, at + 1)) {
        ++count;
      }
      return count;
    };
    const int before = reopened();
    kill(foreground_pid_, SIGHUP);
    ASSERT_TRUE(wait_until([&] { return reopened() > before; }, 3000)) << log_text();
  }
  static constexpr const char* reopened_text = "log reopened on SIGHUP";
};

TEST_F(KivoClockStepTest, TheOffsetKeptInTheFileMovesAndTheWaitingRequestFallsDueOnTheMovedClock) {
  write_config("CLOCK_OFFSET=0\n");
  start_foreground();
  hand_over(batch_request(1, an_hour));
  ASSERT_TRUE(log_shows("(" + std::to_string(an_hour) + " ticks)")) << log_text();

  write_config("CLOCK_OFFSET=3600\n");
  hang_up();
  EXPECT_TRUE(log_shows("clock offset 3600 s, was 0 s")) << log_text();
  EXPECT_EQ(read_resident_clock_offset(block()), 3600);
  EXPECT_TRUE(wait_until([&] { return velmak_ran(); }, 3000)) << log_text();
}

TEST_F(KivoClockStepTest, TheOffsetStaysWhenTheVariableSetItOrTheFileIsBad) {
  struct Case {
    const char* name;
    std::optional<int64_t> variable;
    const char* file_after;
    const char* logged;  // by the SIGHUP
  };
  const Case cases[] = {
      {"set by the variable", 0, "CLOCK_OFFSET=3600\n", reopened_text},
      {"a malformed value", std::nullopt, "CLOCK_OFFSET=soon\n", "the clock offset stays 0 s"},
      {"a bad line", std::nullopt, "CLOCK_OFFSET=3600\nCLOCK=1\n", "the clock offset stays 0 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_config("CLOCK_OFFSET=0\n");
    start_foreground(c.variable);
    hand_over(batch_request(1, an_hour));
    // The case before left the same request, due at the same moment.
    ASSERT_TRUE(log_shows("COMMAND.COM /CAPPEND one two")) << log_text();

    write_config(c.file_after);
    hang_up();
    hang_up();
    EXPECT_TRUE(log_shows(c.logged)) << log_text();
    EXPECT_EQ(log_text().find("clock offset 3600"), std::string::npos) << log_text();
    EXPECT_EQ(read_resident_clock_offset(block()), 0);
    EXPECT_FALSE(velmak_ran());
    EXPECT_EQ(stop_foreground(), 0);
    clear_pending();
    std::filesystem::remove(state_ / "kivo.log");
  }
}

}  // namespace
