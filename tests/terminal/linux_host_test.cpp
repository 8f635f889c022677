// The real host's clock and country in this process: only the environment
// decides them, so no terminal is needed.
#include "platform/linux/linux_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

constexpr int one_day_seconds = 24 * 60 * 60;

class LinuxHostEnvironment : public ::testing::Test {
 protected:
  // The host reads the locale and the clock offset once, at its first use.
  // The variables are put back afterwards: programs started by later tests
  // (tmux among them) inherit this environment.
  static void SetUpTestSuite() {
    saved_locale_ = remember("LC_ALL");
    setenv("LC_ALL", "C", 1);
    setenv("VELMAK_CLOCK_OFFSET", std::to_string(one_day_seconds).c_str(), 1);
  }
  static void TearDownTestSuite() {
    if (saved_locale_) {
      setenv("LC_ALL", saved_locale_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    unsetenv("VELMAK_CLOCK_OFFSET");
  }
  void TearDown() override { unsetenv("VELMAK_COUNTRY"); }

 private:
  static std::optional<std::string> remember(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  }
  static inline std::optional<std::string> saved_locale_;
};

TEST_F(LinuxHostEnvironment, ClockRunsShiftedByTheOffset) {
  // Read the host between two readings of the system clock, so a minute that
  // turns over in between is noticed and the reading repeated.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const time_t before = std::time(nullptr) + one_day_seconds;
    const HostDateTime now = linux_host().now();
    const time_t after = std::time(nullptr) + one_day_seconds;
    std::tm expected{};
    localtime_r(&before, &expected);
    std::tm later{};
    localtime_r(&after, &later);
    if (expected.tm_min != later.tm_min) {
      continue;
    }
    EXPECT_EQ(now.year, expected.tm_year + 1900);
    EXPECT_EQ(now.month, expected.tm_mon + 1);
    EXPECT_EQ(now.day, expected.tm_mday);
    EXPECT_EQ(now.hour, expected.tm_hour);
    EXPECT_EQ(now.minute, expected.tm_min);
    EXPECT_GE(now.hundredths, 0);
    EXPECT_LE(now.hundredths, 99);
    return;
  }
  FAIL() << "the minute kept turning over";
}

TEST_F(LinuxHostEnvironment, CountryComesFromVelmakCountryElseTheLocale) {
  uint8_t record[34] = {};
  setenv("VELMAK_COUNTRY", "DMY.:24", 1);
  ASSERT_TRUE(linux_host().country_record(record));
  EXPECT_EQ(record[0x00], 1);
  EXPECT_EQ(record[0x0B], '.');
  EXPECT_EQ(record[0x0D], ':');
  EXPECT_EQ(record[0x11], 1);

  // The C locale is DOS's default country: no record.
  unsetenv("VELMAK_COUNTRY");
  EXPECT_FALSE(linux_host().country_record(record));

  setenv("VELMAK_COUNTRY", "24:.DMY", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(linux_host().country_record(record));
  const std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find("ignoring VELMAK_COUNTRY"), std::string::npos) << warning;
}

}  // namespace
