#include "kivo/clock_setting.h"

#include <stdlib.h>

#include "platform/dos/config_file.h"
#include "platform/host/clock_offset.h"

namespace {

void export_offset(const std::string& value) { setenv(clock_offset_name, value.c_str(), 1); }

}  // namespace

ClockSetting load_clock_setting() {
  const std::optional<Setting> setting = clock_offset_setting();
  const ParsedClockOffset offset = parse_clock_offset(setting ? setting->value.c_str() : nullptr);
  const bool follows_file = !setting || setting->origin != clock_offset_name;
  if (setting && offset.warning.empty()) {
    export_offset(setting->value);
  }
  return {SchedulerClock{offset.seconds}, follows_file, offset.warning};
}

int64_t reread_clock_offset(int64_t current, std::string& problem) {
  // The variable is KIVO's own export of the file's value; it must not hide the file.
  unsetenv(clock_offset_name);
  int64_t seconds = current;
  if (load_config_file(problem)) {
    // A file that reads holds a value of the right form, or none.
    const std::optional<Setting> setting = clock_offset_setting();
    seconds = parse_clock_offset(setting ? setting->value.c_str() : nullptr).seconds;
  }
  export_offset(std::to_string(seconds));
  return seconds;
}
