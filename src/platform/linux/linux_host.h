// The host of the real program: a Linux terminal, the local clock and locale.
#pragma once

#include "platform/host/host.h"

// The one real host of the process. Its first use installs the handlers of
// SIGINT, SIGTERM and SIGHUP (reported as the break) and loads the locale.
Host& linux_host();
