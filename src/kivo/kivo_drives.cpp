#include "kivo/kivo_drives.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

DriveMapStatus map_kivo_drives() {
  const DriveMapStatus status = drive_map_init();
  if (status.ok) {
    return status;
  }
  bool any_root = false;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char* root = std::getenv((std::string{"VELMAK_DRIVE_"} + letter).c_str());
    if (root == nullptr || *root == '\0') {
      continue;
    }
    any_root = true;
    if (chdir(root) == 0) {
      return drive_map_init();
    }
  }
  // Without drive variables C: is the host root.
  if (!any_root && chdir("/") == 0) {
    return drive_map_init();
  }
  return status;
}
