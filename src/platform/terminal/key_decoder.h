// Terminal keys as DOS reports them: first code, and the BIOS scan code after 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/terminal/escape_delay.h"
#include "platform/terminal/key_table.h"

// The second code of a key no PC keyboard has: a complete sequence the
// program does not know, so every screen refuses it as it refuses any key
// it has no use for.
constexpr uint8_t scan_unknown_key = 0xFF;

// A key sequence that the terminal type's terminfo entry names.
struct TerminfoKey {
  std::string text;  // from the ESC on
  DosKey key;
};

struct KeyDecoderSettings {
  // The terminal's erase character (termios VERASE); it is BACKSPACE whatever it is.
  uint8_t erase_character = 127;
  // Taken before the sequences every common terminal sends.
  std::vector<TerminfoKey> terminfo_keys;
  // A lone ESC is told from the start of a key's sequence, or from Alt and a
  // key, when nothing follows it within this time.
  int escape_delay_ms = default_escape_delay_ms;
  KeypadMode keypad = KeypadMode::local;
};

// The DOS key for one typed character (ASCII or Unicode); nothing for
// characters that code page 437 lacks (they are dropped). Ctrl-C is the break.
std::optional<DosKey> decode_character(uint32_t code, const KeyDecoderSettings& settings);
