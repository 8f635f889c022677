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

// The Alt form of a key: an extended key with the code the BIOS gives Alt and
// that key (letters, digits, "-" and "=", the cursor and function keys);
// a key without one is scan_unknown_key, which every screen refuses.
DosKey alt_key(const DosKey& key);

// Whether the terminal was told to send its keypad-transmit forms (terminfo
// smkx), as velmak tells it under the full screen, or is left in its local mode.
enum class KeypadMode : uint8_t { local, transmit };

struct KeySequence {
  std::string_view text;  // after the ESC, in its form without modifiers
  PcKey key;
  uint8_t modifiers = 0;  // the modifiers the sequence itself stands for (rxvt)
  // A sequence that a terminal sends for another key in the other mode is
  // this key only in the mode named; nothing: in either.
  std::optional<KeypadMode> only_in = std::nullopt;
};

// The sequences of xterm, VT100 and VT220, rxvt, urxvt, st, VTE, kitty,
// alacritty, the Linux console, screen and tmux, whatever the terminal type says.
std::span<const KeySequence> common_key_sequences();
std::optional<KeySequence> find_common_key_sequence(std::string_view text, KeypadMode mode);

// The keypad's operator keys in application mode (ESC O j and the like) as
// the characters they type.
std::optional<DosKey> keypad_character(std::string_view text);
