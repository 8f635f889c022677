#include "execution/continue_schedule.h"

// Not built yet.
void continue_schedule(int /*argument_count*/, char** /*arguments*/) {}
