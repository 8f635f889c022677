#include <gtest/gtest.h>

#include "app/options.h"
#include "support/fake_host.h"

namespace {

class OptionsTest : public HostTest {};

TEST_F(OptionsTest, OptionsFromTheFirstTwoArguments) {
  struct Case {
    const char* first;
    const char* second;
    bool install;
    bool start;
    const char* file;
  };
  const Case cases[] = {
      {"", "", false, false, ""},
      {"week", "", false, false, "week"},
      {"-s", "week", false, true, "week"},
      {"week", "-S", false, true, "week"},
      {"-I", "", true, false, ""},
      {"week", "-i", true, false, "week"},
      // "-I" is decided first and "-s" then stays a name, its letter not raised.
      {"-i", "-s", true, false, "-s"},
      // Only one argument has its letter raised: the first, as it begins with '-'.
      {"-x", "-s", false, false, "-X"},
      {"-S", "", false, true, ""},
  };
  for (const Case& c : cases) {
    const Options options = read_options(c.first, c.second);
    EXPECT_EQ(options.install, c.install) << c.first << " " << c.second;
    EXPECT_EQ(options.start, c.start) << c.first << " " << c.second;
    EXPECT_EQ(options.file_argument, c.file) << c.first << " " << c.second;
  }
}

}  // namespace
