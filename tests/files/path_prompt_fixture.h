// The directory prompts on the fake host: drives C: and D: on temporary
// directories, C:\JOBS current, a resident stand-in holding its block.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/resident_fixture.h"
#include "support/watching_host.h"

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
