// kivo.log in the state directory: one stamped line per event of the resident
// and per line a program it started wrote, each naming where it came from.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kivo/capped_file.h"
#include "kivo/scheduler_clock.h"

class KivoLog {
 public:
  // Past this, kivo.log becomes kivo.log.1 (capped_file.h).
  static constexpr off_t cap_bytes = CappedFile::cap_bytes;

  KivoLog() = default;
  KivoLog(const KivoLog&) = delete;
  KivoLog& operator=(const KivoLog&) = delete;

  // Opens for appending (0600, never through a symbolic link).
  bool open(const std::string& path, std::string& error);
  void set_clock(const SchedulerClock& clock) { clock_ = clock; }
  // Also writes each line to standard error (in the foreground).
  void set_echo(bool echo) { echo_ = echo; }

  // "<moment> <source>: <text>", written whole with one write.
  void line_from(std::string_view source, std::string_view text);
  void line(std::string_view text) { line_from("kivo", text); }
  // Many lines of one source at once, as a relay reads them: one stamp, one
  // rotation check and one write for them all.
  void lines_from(std::string_view source, const std::vector<std::string>& texts);
  // Opens the path anew, for a log moved away (logrotate's SIGHUP); the old
  // file stays in use when that fails.
  void reopen();
  int fd() const { return file_.fd(); }

 private:
  static constexpr size_t block_bytes = 65536;
  void write_entries(std::string_view entries);

  CappedFile file_;
  bool echo_ = false;
  SchedulerClock clock_;
};

std::string kivo_log_path();
// A moment of the scheduler clock as local "YYYY-MM-DD HH:MM:SS.mmm".
std::string format_moment(int64_t moment_ms);
// A line's stamp: the moment in local time, ISO 8601 with milliseconds and the
// zone, "2026-12-25T21:41:00.004+01:00".
std::string log_stamp(int64_t moment_ms);
// Control characters shown as \xNN, so a line byte of 9 or 10 stays visible;
// those in kept pass as they are.
std::string printable(std::string_view text, std::string_view kept = {});
