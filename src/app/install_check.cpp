#include "app/install_check.h"

#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "execution/resident.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "platform/host/install_record.h"

bool installation_needed() {
  if (installed_mark() == 0 || program.install_option != 0) {
    return true;
  }
  take_over_installed_directory();
  select_drive(static_cast<int16_t>(program.scheduler_dir[0] - 'A'));
  if (change_directory(program.scheduler_dir) == 3) {
    return true;
  }
  std::FILE* program = dos_fopen("VELMAK.EXE", "r");
  if (program == nullptr) {
    return true;
  }
  std::fclose(program);
  return false;
}
