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
#include "kivo/rules/status_forms.h"
#include "kivo/scheduler_clock.h"
#include "platform/host/iso_moment.h"

class KivoLog {
 public:
  // Past this, kivo.log becomes kivo.log.1 (capped_file.h).
  static constexpr off_t cap_bytes = CappedFile::cap_bytes;

  KivoLog() = default;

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
// A line's stamp: "2026-12-25T21:41:00.004+01:00".
inline constexpr IsoForm line_stamp{.milliseconds = true};
// A moment named in a line's text: "2026-12-25 21:41:00.004".
inline constexpr IsoForm moment_in_line{.date_time_separator = ' ', .milliseconds = true, .zone = false};
