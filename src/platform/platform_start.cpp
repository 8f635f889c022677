#include "platform/platform_start.h"

#include "platform/drive_map.h"
#include "platform/host.h"
#include "platform/linux_host.h"

bool platform_start(std::string& problem) {
  const DriveMapStatus drives = drive_map_init();
  if (!drives.ok) {
    problem = drives.message;
    return false;
  }
  set_host(&linux_host());
  return true;
}
