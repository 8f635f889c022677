#include "platform/terminal/key_sequence.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/terminal/key_table.h"

namespace {

constexpr char escape = 0x1B;

KeyMatch found(size_t length, const std::optional<DosKey>& key) {
  if (!key) {
    return KeyMatch{KeyMatchOutcome::dropped, length, {}};
  }
  return KeyMatch{KeyMatchOutcome::key, length, *key};
}

KeyMatch partial() { return KeyMatch{}; }

KeyMatch unknown_key(size_t length) { return found(length, DosKey{0, scan_unknown_key, false}); }

KeyMatch escape_key(const KeyDecoderSettings& settings) { return found(1, decode_character(escape, settings)); }

bool is_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_parameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool is_intermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }

struct SequenceExtent {
  enum { unfinished, complete, broken } state = unfinished;
  size_t length = 0;  // complete: the whole sequence; broken: the bytes before the one that broke it
};

// The extent of ESC [ ... or ESC O ...: parameters, intermediates, one final
// byte. rxvt ends its shifted keys with "$", and the Linux console's function
// keys are ESC [ [ and a letter.
SequenceExtent sequence_extent(std::string_view bytes) {
  const bool csi = bytes[1] == '[';
  if (csi && bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() < 4) {
      return {};
    }
    return is_final(static_cast<unsigned char>(bytes[3])) ? SequenceExtent{SequenceExtent::complete, 4}
                                                          : SequenceExtent{SequenceExtent::broken, 3};
  }
  for (size_t index = 2; index < bytes.size(); ++index) {
    const auto byte = static_cast<unsigned char>(bytes[index]);
    if (is_final(byte) || (csi && byte == '$' && index > 2)) {
      return {SequenceExtent::complete, index + 1};
    }
    if (!is_parameter(byte) && !(csi && is_intermediate(byte))) {
      return {SequenceExtent::broken, index};
    }
  }
  return {};
}

// The numbers between the introducer and the final byte; false when there is
// anything but digits and semicolons.
bool read_parameters(std::string_view text, std::array<int, 3>& numbers, size_t& count) {
  count = 0;
  if (text.empty()) {
    return true;
  }
  int number = 0;
  bool digits = false;
  for (size_t index = 0; index <= text.size(); ++index) {
    if (index == text.size() || text[index] == ';') {
      if (count == numbers.size()) {
        return false;
      }
      numbers[count++] = digits ? number : 1;
      number = 0;
      digits = false;
    } else if (text[index] >= '0' && text[index] <= '9') {
      number = std::min(number * 10 + (text[index] - '0'), 999);
      digits = true;
    } else {
      return false;
    }
  }
  return true;
}

// xterm's modifier parameter: 1 plus the modifier bits.
uint8_t modifier_bits(int parameter) { return static_cast<uint8_t>(parameter > 1 ? (parameter - 1) & 0x0F : 0); }

std::optional<DosKey> common_key(const std::string& text, uint8_t modifiers, KeypadMode mode) {
  const std::optional<KeySequence> sequence = find_common_key_sequence(text, mode);
  if (!sequence) {
    return std::nullopt;
  }
  return pc_key_code(sequence->key, static_cast<uint8_t>(modifiers | sequence->modifiers));
}

bool with_alt(uint8_t modifiers) { return (modifiers & (key_modifier::alt | key_modifier::meta)) != 0; }

// The key of a complete sequence (after the ESC): the sequence as the table
// holds it, or its form without modifiers looked up and the modifiers then
// applied. outer_modifiers: what an ESC before the sequence added (Alt).
std::optional<DosKey> sequence_key(std::string_view sequence, const KeyDecoderSettings& settings,
                                   uint8_t outer_modifiers) {
  const std::string whole{sequence};
  if (const std::optional<DosKey> key = common_key(whole, outer_modifiers, settings.keypad)) {
    return key;
  }
  if (const std::optional<DosKey> character = keypad_character(whole)) {
    return with_alt(outer_modifiers) ? alt_key(*character) : *character;
  }
  const char introducer = sequence[0];
  const char final_byte = sequence.back();
  std::array<int, 3> numbers{};
  size_t count = 0;
  if (!read_parameters(sequence.substr(1, sequence.size() - 2), numbers, count)) {
    return std::nullopt;
  }
  // A form with modifiers has one meaning whatever the keypad's mode.
  constexpr KeypadMode modified = KeypadMode::transmit;
  const bool tilde_form =
      introducer == '[' && (final_byte == '~' || final_byte == '$' || final_byte == '^' || final_byte == '@');
  if (tilde_form) {
    if (count == 0 || (final_byte != '~' && count > 1) || count > 2) {
      return std::nullopt;
    }
    // rxvt says Shift with "$", Ctrl with "^", both with "@".
    uint8_t modifiers = count == 2 ? modifier_bits(numbers[1]) : 0;
    if (final_byte == '$' || final_byte == '@') {
      modifiers |= key_modifier::shift;
    }
    if (final_byte == '^' || final_byte == '@') {
      modifiers |= key_modifier::ctrl;
    }
    return common_key("[" + std::to_string(numbers[0]) + "~", modifiers | outer_modifiers, modified);
  }
  // A letter form: the modifier alone (SS3, as older xterms send it), or 1
  // and the modifier.
  if (count == 0 || count > 2 || (count == 2 && numbers[0] != 1) ||
      (count == 1 && introducer == '[' && numbers[0] != 1)) {
    return std::nullopt;
  }
  const uint8_t modifiers = modifier_bits(numbers[count - 1]);
  return common_key(std::string{introducer, final_byte}, modifiers | outer_modifiers, modified);
}

const TerminfoKey* terminfo_key(std::string_view text, const KeyDecoderSettings& settings) {
  for (const TerminfoKey& key : settings.terminfo_keys) {
    if (key.text == text) {
      return &key;
    }
  }
  return nullptr;
}

KeyMatch match_escape(std::string_view bytes, const KeyDecoderSettings& settings, uint8_t outer_modifiers);
KeyMatch match_utf8(std::string_view bytes, const KeyDecoderSettings& settings);

// ESC and a key, as Alt gives it in VTE, konsole, rxvt and tmux: one
// extended key, as under DOS. ESC before Ctrl-C leaves the break its own,
// and ESC ESC is two ESCs unless a sequence follows (rxvt's Alt-Up).
KeyMatch match_alt(std::string_view bytes, const KeyDecoderSettings& settings) {
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second == escape) {
    if (bytes.size() < 3) {
      return partial();
    }
    if (bytes[2] != '[' && bytes[2] != 'O') {
      return escape_key(settings);
    }
    const KeyMatch inner = match_escape(bytes.substr(1), settings, key_modifier::alt);
    return inner.outcome == KeyMatchOutcome::partial ? inner : KeyMatch{inner.outcome, inner.length + 1, inner.key};
  }
  if (second == 3) {
    return escape_key(settings);
  }
  if (second >= 0x80) {
    const KeyMatch character = match_utf8(bytes.substr(1), settings);
    return character.outcome == KeyMatchOutcome::partial ? character : unknown_key(character.length + 1);
  }
  if (second < 0x20 || second == 0x7F) {
    return unknown_key(2);
  }
  return found(2, alt_key(DosKey{second, 0, false}));
}

// ESC and a byte that begins no CSI or SS3 sequence: a key of terminfo's own
// form, or Alt and a key.
KeyMatch match_other_escape(std::string_view bytes, const KeyDecoderSettings& settings) {
  bool longer_possible = false;
  for (const TerminfoKey& key : settings.terminfo_keys) {
    if (bytes.starts_with(key.text)) {
      return found(key.text.size(), key.key);
    }
    longer_possible = longer_possible || std::string_view{key.text}.starts_with(bytes);
  }
  return longer_possible ? partial() : match_alt(bytes, settings);
}

KeyMatch match_escape(std::string_view bytes, const KeyDecoderSettings& settings, uint8_t outer_modifiers) {
  if (bytes.size() < 2) {
    return partial();
  }
  if (bytes[1] != '[' && bytes[1] != 'O') {
    return match_other_escape(bytes, settings);
  }
  const SequenceExtent extent = sequence_extent(bytes);
  if (extent.state == SequenceExtent::unfinished) {
    return partial();
  }
  if (extent.state == SequenceExtent::broken) {
    return unknown_key(extent.length);  // what a terminal never sends is no key, and no text either
  }
  const std::string_view text = bytes.substr(0, extent.length);
  if (const TerminfoKey* key = terminfo_key(text, settings)) {
    return found(extent.length, with_alt(outer_modifiers) ? alt_key(key->key) : key->key);
  }
  const std::optional<DosKey> key = sequence_key(text.substr(1), settings, outer_modifiers);
  return key ? found(extent.length, key) : unknown_key(extent.length);
}

// Length of the UTF-8 character a lead byte begins, 0 when it begins none.
size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 4;
  }
  return 0;
}

KeyMatch match_utf8(std::string_view bytes, const KeyDecoderSettings& settings) {
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  const size_t length = utf8_length(lead);
  if (length == 0) {
    return found(1, std::nullopt);
  }
  uint32_t code = lead & (0x7F >> length);
  for (size_t index = 1; index < length; ++index) {
    if (index >= bytes.size()) {
      return partial();
    }
    const unsigned char byte = static_cast<unsigned char>(bytes[index]);
    if ((byte & 0xC0) != 0x80) {
      return found(index, std::nullopt);
    }
    code = (code << 6) | (byte & 0x3F);
  }
  constexpr std::array<uint32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return found(length, std::nullopt);
  }
  return found(length, decode_character(code, settings));
}

}  // namespace

KeyMatch match_key_bytes(std::string_view bytes, const KeyDecoderSettings& settings) {
  if (bytes.empty()) {
    return partial();
  }
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  if (first == escape) {
    return match_escape(bytes, settings, 0);
  }
  if (first >= 0x80) {
    return match_utf8(bytes, settings);
  }
  return found(1, decode_character(first, settings));
}

KeyMatch expire_key_bytes(std::string_view bytes, const KeyDecoderSettings& settings) {
  const KeyMatch match = match_key_bytes(bytes, settings);
  if (match.outcome != KeyMatchOutcome::partial) {
    return match;
  }
  if (bytes.empty() || bytes[0] != escape) {
    return found(bytes.size(), std::nullopt);
  }
  // ESC [ and ESC O alone are Alt and that key; the rest of a begun sequence
  // is refused whole.
  if (bytes.size() == 2 && (bytes[1] == '[' || bytes[1] == 'O')) {
    return found(2, alt_key(DosKey{static_cast<uint8_t>(bytes[1]), 0, false}));
  }
  if (bytes.size() > 2 && (bytes[1] == '[' || bytes[1] == 'O')) {
    return unknown_key(bytes.size());
  }
  return escape_key(settings);
}
