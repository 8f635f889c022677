// The drives a hand-over names, as KIVO maps them: a drive on another host
// directory would make the job fail there with no word on this screen. A
// drive KIVO loaded without is handed to it, when none of its own moved.
#pragma once

#include "execution/exec_request.h"

// What to tell the user about the first drive of the program, the schedule
// or the scheduler directory that KIVO maps otherwise than here; nullptr when
// every one agrees.
const char* drive_disagreement_text(const ExecRequest& request);
