// The drive map of the kivo program, loaded or asked for its status.
#pragma once

#include "platform/dos/drive_map.h"

// Requests name their programs by full DOS paths, so KIVO's own working
// directory need not lie on a drive nor have a DOS name: it may start from a
// drive's root instead.
DriveMapStatus map_kivo_drives();
