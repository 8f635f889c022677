// Keys from the raw bytes a terminal sends.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/terminal/key_decoder.h"

enum class KeyMatchOutcome {
  key,      // the first length bytes are key
  dropped,  // the first length bytes are a character DOS has no code for, or garbage
  partial,  // the bytes may be the start of a longer sequence: wait for more
};

struct KeyMatch {
  KeyMatchOutcome outcome = KeyMatchOutcome::partial;
  size_t length = 0;
  DosKey key;
};

// Matches the start of bytes against the terminfo keys of settings, then the
// sequences of every common terminal, UTF-8 characters and single bytes. A
// complete sequence that no table holds is one key, scan_unknown_key.
KeyMatch match_key_bytes(std::string_view bytes, const KeyDecoderSettings& settings);

// What a partial match is once no further byte came in time: a lone ESC is
// the ESC key, a begun sequence an unknown key, an unfinished UTF-8
// character is dropped.
KeyMatch expire_key_bytes(std::string_view bytes, const KeyDecoderSettings& settings);
