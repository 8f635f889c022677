#include "files/change_path.h"

// Not built yet: the command returns to the menu at once.
int change_current_path() { return 1; }
