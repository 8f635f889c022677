#include "files/install_scheduler.h"

// Not built yet: the hook returns at once.
void install_scheduler() {}
