// Terminal keys as DOS reports them: first code, and the BIOS scan code after 0.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host.h"

// One key as curses' wget_wch delivers it: a character, or a KEY_* code.
struct TerminalKey {
  bool function_key = false;  // wget_wch answered KEY_CODE_YES
  uint32_t code = 0;
};

// A lone ESC is told from the start of a key's sequence when nothing follows it
// within this time.
constexpr int escape_delay_ms = 25;

struct KeyDecoderSettings {
  // The terminal's erase character (termios VERASE); it is BACKSPACE whatever it is.
  uint8_t erase_character = 127;
};

// The DOS key for a terminal key; nothing for keys that DOS has no code for
// (they are dropped). Ctrl-C is the break.
std::optional<DosKey> decode_terminal_key(const TerminalKey& key, const KeyDecoderSettings& settings);
