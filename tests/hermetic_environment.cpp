// Set before any test runs, so that neither a test nor a program it starts
// reads the configuration file or the velmak home of the user running them.
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

namespace {

struct HermeticEnvironment {
  HermeticEnvironment() {
    const std::string home = VELMAK_TEST_HOME;
    mkdir(home.c_str(), 0700);
    setenv("VELMAK_CONFIG", (home + "/none.conf").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  }
};

const HermeticEnvironment hermetic_environment;

}  // namespace
