#include "execution/drive_agreement.h"

#include <cstdio>

#include "common/types.h"
#include "platform/dos/resident.h"
#include "screen/screen_state.h"

namespace {

// The drive (0 = A) a DOS path begins with, or -1.
int drive_of(const char* path) {
  const char letter = path[0];
  return letter >= 'A' && letter <= 'Z' && path[1] == ':' ? letter - 'A' : -1;
}

}  // namespace

const char* drive_disagreement_text(const ExecRequest& request) {
  static char text[64] = {};
  for (const char* path : {request.program_dir, request.program_path, static_cast<const char*>(screen.current_path),
                           static_cast<const char*>(program.scheduler_dir)}) {
    const int drive = drive_of(path);
    if (drive >= 0 && !resident_maps_drive_alike(drive)) {
      std::snprintf(text, sizeof text, "KIVO DOES NOT SEE DRIVE %c: AS VELMAK DOES, LOAD KIVO AGAIN ", 'A' + drive);
      return text;
    }
  }
  return nullptr;
}
