// The relay of one start: a process of its own, forked by the resident, that
// starts the program as its own child, logs its start, its lines and its end,
// and settles in the block how far the program came. It outlives the
// resident, so that a resident killed at any moment neither loses the
// program's end status nor its lines, and the next resident can tell a
// program that began from one that never did.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kivo/kivo_log.h"
#include "kivo/run_facts.h"
#include "kivo/scheduler_clock.h"

struct RelayedStart {
  std::string program;  // host path
  std::vector<std::string> arguments;
  std::string directory;  // host directory
  RunFacts facts;
};

struct Relay {
  pid_t pid = -1;       // the relay; -1 when it could not be started
  pid_t program = -1;   // its held program
  int control_fd = -1;  // the resident's end: go, then the relay's reports
  std::string error;    // why not
};

// Forks the relay, which makes the program held (it has not begun) and says
// its process id; closing the control end before release_relayed ends both.
Relay start_relay(const RelayedStart& start, KivoLog& log, const SchedulerClock& clock);
// Lets the program begin and waits until it has; false, with relay.error set
// and the control end closed, when it could not be started.
bool release_relayed(Relay& relay);
// The end report once the control end polls readable: true with the program's
// wait status; false when the relay ended without one. Closes the control end.
bool read_end_report(Relay& relay, int& wait_status);
