// Keys from standard input before the full screen exists, read byte by byte.
#pragma once

#include <string>

#include "platform/key_decoder.h"

class LineInput {
 public:
  // Waits at most timeout_ms. Without a terminal on stdin, or in the background,
  // it only waits: a pipe or a file holds no keys for a full-screen program.
  bool poll_key(int timeout_ms, const KeyDecoderSettings& settings, DosKey& key);

 private:
  bool take_key(bool expired, const KeyDecoderSettings& settings, DosKey& key);
  // Reads what is there, waiting at most timeout_ms; false when the terminal is gone.
  bool read_bytes(int timeout_ms);

  std::string pending_;  // bytes read but not yet a whole key
};
