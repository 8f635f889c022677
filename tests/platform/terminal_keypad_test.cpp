// What six terminals send for every key, in both keypad modes, through the
// key path: under their own terminal type and under a TERM naming another.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/terminal/key_sequence.h"
#include "support/terminal_keypad_cases.h"
#include "support/terminfo_entry.h"

namespace {

// The key the bytes give when they came in one read and nothing followed.
std::string key_from(std::string_view bytes, const KeyDecoderSettings& settings) {
  KeyMatch match = match_key_bytes(bytes, settings);
  if (match.outcome == KeyMatchOutcome::partial) {
    match = expire_key_bytes(bytes, settings);
  }
  if (match.outcome != KeyMatchOutcome::key) {
    return "no key";
  }
  return std::to_string(match.key.first) + "/" + std::to_string(match.key.second) + " of " +
         std::to_string(match.length);
}

std::string expected(uint8_t first, uint8_t second, std::string_view bytes) {
  return std::to_string(first) + "/" + std::to_string(second) + " of " + std::to_string(bytes.size());
}

// The settings of the terminal's own type and of one that names no terminal's keys.
std::vector<KeyDecoderSettings> settings_for(const char* term, KeypadMode mode) {
  std::vector<KeyDecoderSettings> settings(1);
  if (const auto keys = terminfo_keys_of(term)) {
    settings.emplace_back();
    settings.back().terminfo_keys = *keys;
  }
  for (KeyDecoderSettings& each : settings) {
    each.keypad = mode;
  }
  return settings;
}

TEST(TerminalKeypad, EveryKeyOfSixTerminalsInBothModesIsItsDosKey) {
  for (const TerminalKeypadCase& c : terminal_keypad_cases) {
    SCOPED_TRACE(std::string{c.terminal} + (c.mode == KeypadMode::local ? " local " : " transmit ") + c.key);
    for (const KeyDecoderSettings& settings : settings_for(c.term, c.mode)) {
      EXPECT_EQ(key_from(c.bytes, settings), expected(c.first, c.second, c.bytes))
          << (settings.terminfo_keys.empty() ? "another TERM" : c.term);
    }
  }
}

TEST(TerminalKeypad, TheFormsAllSixShareAreTheSameKeyInEitherMode) {
  std::set<std::string> terms;
  for (const TerminalKeypadCase& c : terminal_keypad_cases) {
    terms.insert(c.term);
  }
  for (const std::string& term : terms) {
    for (const KeypadMode mode : {KeypadMode::local, KeypadMode::transmit}) {
      for (const KeyDecoderSettings& settings : settings_for(term.c_str(), mode)) {
        SCOPED_TRACE(term + (mode == KeypadMode::local ? " local" : " transmit") +
                     (settings.terminfo_keys.empty() ? ", another TERM" : ""));
        for (const SharedKeyForm& form : shared_key_forms) {
          EXPECT_EQ(key_from(form.bytes, settings), expected(form.first, form.second, form.bytes)) << form.key;
        }
        for (const SharedKeyForm& form : vt100_function_keys) {
          if (term.starts_with("rxvt")) {
            continue;
          }
          EXPECT_EQ(key_from(form.bytes, settings), expected(form.first, form.second, form.bytes)) << form.key;
        }
      }
    }
  }
}

// st's ESC [ P: Delete while the keypad is local, F1 in transmit mode (the
// form no terminal sends there, kept for the modified F1 of xterm).
TEST(TerminalKeypad, StsDeleteIsDecidedByTheKeypadMode) {
  KeyDecoderSettings settings;
  settings.keypad = KeypadMode::local;
  EXPECT_EQ(key_from("\x1b[P", settings), "0/83 of 3");
  EXPECT_EQ(key_from("\x1b[1;2P", settings), "0/84 of 6") << "a modified F1 stays F1";
  settings.keypad = KeypadMode::transmit;
  EXPECT_EQ(key_from("\x1b[P", settings), "0/59 of 3");
}

}  // namespace
