#include "execution/zone_agreement.h"

#include <cstdio>
#include <optional>
#include <string>

#include "common/types.h"
#include "platform/dos/resident_drives.h"
#include "platform/host/time_zone.h"

namespace {

// Column 7 to the end of the row, and the terminating zero.
constexpr size_t error_line_room = 80 - 7 + 1;

}  // namespace

const char* zone_disagreement_text() {
  static char text[200] = {};
  const std::optional<std::string> kivo = resident_zone();
  const std::string here = zone_name();
  if (!kivo || same_zone(*kivo, here)) {
    return nullptr;
  }
  // On the full screen no longer than the error line holds.
  const size_t room = program.start_option == 0 && program.continuation_mode == 0 ? error_line_room : sizeof text;
  std::snprintf(text, room, "KIVO RUNS BY TZ %s, VELMAK BY %s: SET TZ ALIKE, LOAD KIVO AGAIN ", kivo->c_str(),
                here.c_str());
  return text;
}
