// The reader of what a started program prints: a process of its own, forked
// while the program is held, that logs the program's lines until the program
// has ended. It outlives the resident, so that a resident killed while the
// program runs neither ends the program at its next print (a pipe nobody
// reads) nor loses its lines.
#pragma once

#include <sys/types.h>

#include <string>

#include "kivo/kivo_log.h"
#include "kivo/output_capture.h"

struct OutputRelay {
  pid_t pid = -1;       // -1 when it could not be started
  int control_fd = -1;  // open until the relay may begin logging
  std::string error;    // why not
};

// Starts the relay for the held program whose output the capture reads, and
// waits until it holds only what it needs: the resident's block and the
// program's gate are not kept open by it. The caller then closes its own
// ends of the pipe.
OutputRelay start_relay(OutputCapture& output, KivoLog& log, pid_t program);
// Lets the relay log what the program printed, once the start is logged:
// the program's lines come after it.
void release_relay(OutputRelay& relay);
// Waits until the relay has logged everything the ended program printed.
void await_relay(pid_t relay);
