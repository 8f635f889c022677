#include "runlog/view_run_log.h"

// Not built yet: the command returns to the menu at once.
int view_run_log() { return 1; }
