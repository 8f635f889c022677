// A host for headless tests: scripted keys, a settable clock, the in-memory screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>

#include "platform/host/host.h"
#include "support/scratch.h"

// Thrown by end_program, so a test goes on after the program "ended".
struct ProgramEnded {
  int status = 0;
};
// Thrown when the program waits for a key the script does not hold.
struct KeysExhausted {};

class FakeHost : public Host {
 public:
  FakeHost();

  void push_key(uint8_t character);
  void push_extended(uint8_t scan_code);
  void push_text(const std::string& text);  // each character an ordinary key
  void push_break();
  // After the keys pushed so far, the clock moves on by seconds.
  void push_clock_advance(int seconds);
  size_t keys_left() const { return script_.size(); }

  void set_clock(const HostDateTime& moment);
  // The next readings of the clock, one per call of now(), before it settles on the last.
  void push_clock_reads(std::initializer_list<HostDateTime> readings);
  const HostDateTime& clock() const { return clock_; }

  std::string plain_output;
  int bell_count = 0;
  int present_count = 0;
  bool full_screen = false;
  bool country_available = false;
  uint8_t country[34] = {};
  // Empty polls allowed after the script runs dry before KeysExhausted is thrown.
  int idle_polls_allowed = 3;

  HostDateTime now() override;
  // The present reading taken as local time in the process's zone.
  int64_t now_seconds() override;
  bool poll_key(int timeout_ms, DosKey& key) override;
  void present(const VideoScreen& screen) override;
  void begin_full_screen() override;
  void write_plain(const char* text, size_t length) override;
  void bell() override;
  bool country_record(uint8_t record[34]) override;
  [[noreturn]] void end_program(int status) override;

 private:
  struct Step {
    DosKey key;
    int advance_seconds = 0;  // non-zero: a clock step, not a key
  };
  std::deque<Step> script_;
  std::deque<HostDateTime> clock_reads_;
  HostDateTime clock_;
  int idle_polls_ = 0;
};

// The text of count cells from (row, column), characters as stored (code page 437).
std::string screen_text(int row, int column, int count);
uint8_t screen_attribute(int row, int column);
// True when count cells from (row, column) all have the attribute.
bool screen_attributes_are(int row, int column, int count, uint8_t attribute);

// A temporary directory mapped as a DOS drive; removed at the end of the test.
class TempDrive {
 public:
  explicit TempDrive(char letter = 'C');
  const std::filesystem::path& root() const { return directory_.path(); }
  // Writes a host file (relative to the root), creating its directories.
  void write_file(const std::string& relative, const std::string& bytes) const;
  std::string read_file(const std::string& relative) const;

 private:
  TempDirectory directory_;
};

// Installs a FakeHost, a blank screen, no pending keys, the message table as
// stored and the default program state; maps no drive.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  FakeHost fake;
};
