// Keys from the raw bytes of a terminal in line mode, where curses does not run.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/key_decoder.h"

enum class KeyMatchOutcome {
  key,      // the first length bytes are key
  dropped,  // the first length bytes are a key DOS has no code for, or garbage
  partial,  // the bytes may be the start of a longer sequence: wait for more
};

struct KeyMatch {
  KeyMatchOutcome outcome = KeyMatchOutcome::partial;
  size_t length = 0;
  DosKey key;
};

// Matches the start of bytes against the sequences of xterm, tmux and screen,
// rxvt and the Linux console, UTF-8 characters and single bytes.
KeyMatch match_key_bytes(std::string_view bytes, const KeyDecoderSettings& settings);

// What a partial match is once no further byte came in time: a lone ESC is
// the ESC key, an unfinished UTF-8 character is dropped.
KeyMatch expire_key_bytes(std::string_view bytes, const KeyDecoderSettings& settings);
