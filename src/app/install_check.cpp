#include "app/install_check.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "execution/resident.h"
#include "platform/dos.h"
#include "platform/dos_file.h"
#include "platform/install_record.h"

int16_t installed_mark_value() { return installed_mark(); }

void take_over_installed_directory() {
  const InstallArea& area = installed_area();
  std::memset(scheduler_dir, 0, sizeof scheduler_dir);
  std::memcpy(scheduler_dir, area.directory, sizeof scheduler_dir - 1);
  set_resident_dir(scheduler_dir);
}

bool installation_needed() {
  if (installed_mark_value() == 0 || install_option != 0) {
    return true;
  }
  take_over_installed_directory();
  select_drive(static_cast<int16_t>(scheduler_dir[0] - 'A'));
  if (change_directory(scheduler_dir) == 3) {
    return true;
  }
  std::FILE* program = dos_fopen("VELMAK.EXE", "r");
  if (program == nullptr) {
    return true;
  }
  std::fclose(program);
  return false;
}
