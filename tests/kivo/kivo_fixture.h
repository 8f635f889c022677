// Runs the real kivo and command programs on a temporary C: drive and state
// directory, and plays the scheduler program's part on the block file.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "request_image.h"
#include "support/scratch.h"

class KivoProgramTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts "kivo -f" and waits until the scheduler program could find it.
  void start_foreground(const std::optional<int64_t>& clock_offset_seconds = std::nullopt);
  // Starts "kivo -f" under the wrapper (strace and its options) and returns
  // at once; foreground_pid_ is the wrapper's.
  void start_wrapped(const std::vector<std::string>& wrapper);
  // Writes the block as the scheduler program would, before any KIVO is loaded.
  void write_block(const BlockBytes& image) const;
  // Exit status of the foreground kivo after SIGTERM (or -1).
  int stop_foreground();
  // Ends the foreground kivo with SIGKILL, leaving what it started running.
  void kill_foreground();
  // Runs "kivo <option>" (no argument when empty) to its end; the exit status, its output in output.
  int run_kivo(const std::string& option, std::string& output);
  int run_kivo(const std::vector<std::string>& arguments, std::string& output);
  // The scheduler program's test: the signature in the block and the lock held.
  bool resident_found() const;
  // As the scheduler program hands over: the directory, then one 390-byte write.
  void hand_over(const RequestParts& parts) const;
  void hand_over_image(const BlockBytes& image) const;
  BlockBytes block() const;
  void clear_pending() const;

  // The configuration file kivo reads.
  std::filesystem::path config_file() const { return root_ / "velmak.conf"; }
  std::string log_text() const;
  // What the last foreground kivo wrote on its standard output and error.
  std::string foreground_text() const;
  // Waits until the log holds the text.
  bool log_shows(const std::string& text, int timeout_ms = 3000) const;
  std::string drive_file(const std::string& relative) const;
  void write_drive_file(const std::string& relative, const std::string& text, bool executable) const;
  bool drive_has(const std::string& relative) const;
  // The fake VELMAK.EXE has noted in JOBS/out.txt that it ran.
  bool velmak_ran() const;

  TempDirectory scratch_;
  std::filesystem::path root_;
  std::filesystem::path drive_;
  std::filesystem::path state_;
  pid_t foreground_pid_ = -1;
  // NAME=value for every kivo started after it is set.
  std::vector<std::string> extra_environment_;

 private:
  std::vector<std::string> kivo_environment(const std::optional<int64_t>& clock_offset_seconds) const;
  static std::vector<std::string> kivo_words(const std::vector<std::string>& arguments);
  std::optional<std::string> saved_state_dir_;
  std::filesystem::path foreground_output_;
  int runs_ = 0;
};

int64_t real_now_ms();
bool wait_until(const std::function<bool()>& condition, int timeout_ms);
// The start moments (host milliseconds) the batch file recorded, one a run.
std::vector<int64_t> recorded_starts(const std::string& text);
// Hex of each argument VELMAK.EXE was started with, one a line.
std::vector<std::string> recorded_arguments(const std::string& text);
std::string hex(const std::string& bytes);
