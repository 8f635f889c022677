// Small fixtures shared by the platform tests.
#pragma once

#include "platform/dos/drive_map.h"
#include "support/fake_host.h"
#include "support/scratch.h"

// C: and D: on temporary directories, C: current, over the fake host.
class TwoDriveTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The base set-up unmapped the drives the members made.
    drive_map_set(2, c_drive.root());
    drive_map_set(3, d_drive.root());
    drive_map_set_current_drive(2);
  }
  TempDrive c_drive{'C'};
  TempDrive d_drive{'D'};
};
