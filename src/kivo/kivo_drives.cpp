#include "kivo/kivo_drives.h"

DriveMapStatus map_kivo_drives() { return drive_map_init(StartDirectory::any_drive_root); }
