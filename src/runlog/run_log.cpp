#include "runlog/run_log.h"

// Not built yet.
void check_run_log() {}
