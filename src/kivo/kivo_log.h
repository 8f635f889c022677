// kivo.log in the state directory: a timestamped line per start and end, and
// whatever the programs write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kivo/scheduler_clock.h"

class KivoLog {
 public:
  KivoLog() = default;
  ~KivoLog();
  KivoLog(const KivoLog&) = delete;
  KivoLog& operator=(const KivoLog&) = delete;

  // Opens for appending (0600, never through a symbolic link).
  bool open(const std::string& path, std::string& error);
  int fd() const { return fd_; }
  void set_clock(const SchedulerClock& clock) { clock_ = clock; }
  // Also writes each line to standard error (in the foreground).
  void set_echo(bool echo) { echo_ = echo; }

  void line(std::string_view text) const;

 private:
  int fd_ = -1;
  bool echo_ = false;
  SchedulerClock clock_;
};

std::string kivo_log_path();
// A moment of the scheduler clock as local "YYYY-MM-DD HH:MM:SS.mmm".
std::string format_moment(int64_t moment_ms);
// Control characters shown as \xNN, so a line byte of 9 or 10 stays visible.
std::string printable(std::string_view text);
