#include "execution/start_schedule.h"

// Not built yet: the commands return to the menu at once.
int start_schedule() { return 1; }
int view_waiting_schedule() { return 1; }
