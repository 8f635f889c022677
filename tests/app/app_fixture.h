// Runs the scheduler program on the fake host with a resident stand-in and a
// temporary drive C: holding an installed scheduler directory C:\VELMAK.
#pragma once

#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/resident_fixture.h"

class AppTest : public HostTest {
 protected:
  void SetUp() override;
  // Runs velmak with the arguments until it ends or the keys run out; returns
  // the exit status, or -1 when it was still waiting for a key.
  int run_velmak(const std::vector<std::string>& arguments);
  void install(const std::string& directory);

  TempDrive drive{'C'};
  ResidentFixture resident;
};
