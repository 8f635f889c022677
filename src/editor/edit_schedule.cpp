#include "editor/edit_schedule.h"

// Not built yet: the command returns to the menu at once.
int edit_schedule() { return 0; }
