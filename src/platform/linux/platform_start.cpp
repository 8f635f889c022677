#include "platform/linux/platform_start.h"

#include <cstdio>

#include "platform/dos/config_file.h"
#include "platform/dos/drive_map.h"
#include "platform/host/host.h"
#include "platform/host/shell_interface.h"
#include "platform/linux/linux_host.h"

bool platform_start(std::string& problem) {
  if (!load_config_file(problem)) {
    return false;
  }
  take_zone_setting();
  const DriveMapStatus drives = drive_map_init();
  for (const std::string& warning : drives.warnings) {
    tell_error(warning);
  }
  if (!drives.ok) {
    problem = drives.message;
    return false;
  }
  set_host(&linux_host());
  return true;
}
