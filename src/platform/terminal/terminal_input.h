// Keys from the bytes a terminal sends, in line mode and under the full screen.
#pragma once

#include <string>

#include "platform/terminal/key_decoder.h"

class TerminalInput {
 public:
  // Waits at most timeout_ms (a negative time: as long as it takes) for a key.
  // Ends early, without a key, when a signal comes or the terminal hangs up.
  // line_mode: the terminal is made byte-wise for the length of the wait, as
  // the full screen keeps it. Without a terminal on stdin, or in the
  // background, it only waits: a pipe or a file holds no keys for a
  // full-screen program.
  bool wait_key(int timeout_ms, bool line_mode, const KeyDecoderSettings& settings, DosKey& key);

 private:
  enum class ReadOutcome { bytes, timed_out, interrupted, hung_up };

  bool take_key(bool expired, const KeyDecoderSettings& settings, DosKey& key);
  ReadOutcome read_bytes(int timeout_ms);

  std::string pending_;  // bytes read but not yet a whole key
};
