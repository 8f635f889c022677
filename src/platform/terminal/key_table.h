// The keys that terminals send as escape sequences, and their BIOS codes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/host/host.h"

enum class PcKey : uint8_t {
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  del,
  centre,  // keypad 5
  back_tab,
  keypad_enter,
  f1,  // f1 to f12 follow in order
  f12 = f1 + 11,
};

// F1 to F12 by number.
constexpr PcKey function_key(int number) { return static_cast<PcKey>(static_cast<int>(PcKey::f1) + number - 1); }

// Modifier bits as xterm counts them (its parameter less one); Meta counts as Alt.
namespace key_modifier {
constexpr uint8_t shift = 1;
constexpr uint8_t alt = 2;
constexpr uint8_t ctrl = 4;
constexpr uint8_t meta = 8;
}  // namespace key_modifier

// The DOS key of a PC key held with modifiers, as the BIOS reports it: Alt
// before Ctrl before Shift; Shift leaves the cursor keys as they are.
DosKey pc_key_code(PcKey key, uint8_t modifiers);

struct KeySequence {
  std::string_view text;  // after the ESC, in its form without modifiers
  PcKey key;
  uint8_t modifiers = 0;  // the modifiers the sequence itself stands for (rxvt)
};

// The sequences of xterm, VT100 and VT220, rxvt, the Linux console, screen
// and tmux, whatever the terminal type says.
std::span<const KeySequence> common_key_sequences();
std::optional<KeySequence> find_common_key_sequence(std::string_view text);
