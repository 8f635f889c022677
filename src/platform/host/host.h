// The host under the emulated PC: terminal, clock and the end of the program.
// A real implementation drives a Linux terminal; tests plug in a fake.
#pragma once

#include <cstddef>
#include <cstdint>

struct VideoScreen;

struct HostDateTime {
  int year = 1980;  // full year
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// One key as DOS reports it: first code, and for an extended key (first 0) the scan code.
struct DosKey {
  uint8_t first = 0;
  uint8_t second = 0;
  bool is_break = false;  // Ctrl-C, Ctrl-Break or a terminating signal
};

constexpr int wait_without_limit = -1;

class Host {
 public:
  virtual ~Host() = default;

  // Local time shifted by VELMAK_CLOCK_OFFSET.
  virtual HostDateTime now() = 0;
  // The same clock in seconds since the epoch, which does not go back when
  // the local clock is put back.
  virtual int64_t now_seconds() = 0;

  // Waits at most timeout_ms (wait_without_limit: as long as it takes) for a
  // key; returns true and fills key when one came. A signal or a change of
  // the terminal's size may end the wait early, without a key.
  virtual bool poll_key(int timeout_ms, DosKey& key) = 0;

  // Shows what changed on the text screen (full-screen mode only).
  virtual void present(const VideoScreen& screen) = 0;

  // Leaves line mode for the 80x25 full screen (BIOS set video mode).
  virtual void begin_full_screen() = 0;

  // Line-mode output, before or without the full screen.
  virtual void write_plain(const char* text, size_t length) = 0;

  virtual void bell() = 0;

  // Fills a DOS 3 country record (34 bytes); false when no country can be told.
  virtual bool country_record(uint8_t record[34]) = 0;

  // Restores the terminal and ends the process; a test host throws instead.
  [[noreturn]] virtual void end_program(int status) = 0;
};

Host& host();
void set_host(Host* new_host);
