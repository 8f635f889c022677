#include "kivo/kivo_status.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "kivo/block_io.h"
#include "kivo/boot_clock.h"
#include "kivo/kivo_drives.h"
#include "kivo/process_watch.h"
#include "kivo/rules/resident_state.h"
#include "kivo/schedule_command.h"
#include "kivo/scheduler_clock.h"
#include "kivo/status_text.h"
#include "platform/dos/config_file.h"
#include "platform/dos/history_file.h"
#include "platform/dos/resident_drives.h"
#include "platform/host/clock_offset.h"
#include "platform/host/time_zone.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "kivo: %s\n", message.c_str());
  return 1;
}

// The block as it stands; no file means no resident and nothing waiting.
bool read_block_file(BlockBytes& block, bool& resident, std::string& error) {
  block.fill(0);
  resident = false;
  const std::string path = resident_block_path();
  if (path.empty() || !std::filesystem::exists(path)) {
    return true;
  }
  const BlockFileResult opened = open_block_file(false);
  if (opened.fd < 0) {
    error = opened.error;
    return false;
  }
  const bool read = read_block(opened.fd, block);
  error = read ? "" : "cannot read the resident block " + path + ": " + std::strerror(errno);
  resident = read && block_has_resident(opened.fd) &&
             std::memcmp(block.data() + resident_signature_offset, resident_signature, resident_signature_length) == 0;
  close(opened.fd);
  return read;
}

// KIVO's own clock while it is resident, so that the wait shown is the one it
// waits; else the clock a load would have now.
SchedulerClock status_clock(const BlockBytes& block, bool resident) {
  if (resident) {
    return {read_resident_clock_offset(block)};
  }
  const std::optional<Setting> setting = clock_offset_setting();
  const ParsedClockOffset offset = parse_clock_offset(setting ? setting->value.c_str() : nullptr);
  if (!offset.warning.empty()) {
    std::fprintf(stderr, "kivo: %s\n", offset.warning.c_str());
  }
  return {offset.seconds};
}

}  // namespace

int show_status(bool json) {
  BlockBytes block{};
  bool resident = false;
  std::string error;
  // The drives and clock a load would have, for a schedule and a wait KIVO does not hold.
  if (!load_config_file(error) || !read_block_file(block, resident, error)) {
    return fail(error);
  }
  // A wait not yet noticed is told as the resident will read it, in its zone;
  // without a resident, in the zone a load would have.
  if (const std::optional<std::string> zone = resident ? resident_zone() : std::nullopt) {
    use_zone(*zone);
  } else {
    take_zone_setting();
  }
  const SchedulerClock clock = status_clock(block, resident);
  // A resident KIVO finds a schedule through the map it loaded with, which
  // a service manager may have given other drives than this shell has.
  const DriveMapStatus drives = resident && map_resident_drives() ? DriveMapStatus{} : map_kivo_drives();
  StatusSources sources;
  sources.now_ms = clock.now_ms();
  sources.lookup = [&drives](const std::string& directory, const std::string& base, int line) {
    return drives.ok ? read_schedule_command(directory, base, line) : ScheduleCommand{std::nullopt, drives.message};
  };
  sources.process_start = process_start_time;
  sources.boot_ticks_to_ms = [&clock](uint64_t ticks) {
    return boot_ticks_to_host_ms(ticks) + clock.offset_seconds * 1000;
  };
  KivoStatus status = read_status(block, resident, sources);
  const std::vector<HistoryRecord> history = read_history();
  if (!history.empty()) {
    status.last_run = history.back();
  }
  const std::string shown = json ? status_json(status, sources.now_ms) : status_text(status, sources.now_ms);
  std::fputs(shown.c_str(), stdout);
  return status_exit_code(status);
}
