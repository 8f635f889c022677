// The directory prompts on the fake host: drives C: and D: on temporary
// directories, C:\JOBS current, a resident stand-in holding its block.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/resident_fixture.h"

// A fake host that notes what stood at a screen place each time a key was
// handed over, so a test sees the messages that came and went.
class WatchingHost : public FakeHost {
 public:
  struct Seen {
    std::string text;  // trailing blanks dropped
    uint8_t attribute = 0;
  };
  int watch_row = 18;
  int watch_column = 7;
  int watch_count = 66;
  std::vector<Seen> seen;
  bool poll_key(int timeout_ms, DosKey& key) override;
  // True when the text was seen with the attribute.
  bool saw(const std::string& text, uint8_t attribute) const;
};

class PathPromptTest : public HostTest {
 protected:
  void SetUp() override;
  // Runs the prompt until it returns, the program ends or the keys run out.
  enum class Ended { returned, program_ended, waiting };
  Ended run(const std::function<void()>& prompt);
  // A message as the screen shows it, trailing blanks dropped.
  static std::string shown(int id);

  WatchingHost host;
  TempDrive drive_c{'C'};
  TempDrive drive_d{'D'};
  ResidentFixture resident;
};
