#include "platform/terminal/terminfo_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "support/terminfo_entry.h"

namespace {

// The entry's keys; none when the database lacks it.
std::vector<TerminfoKey> keys_of(const char* term) {
  return terminfo_keys_of(term).value_or(std::vector<TerminfoKey>{});
}

std::string key_named(const std::vector<TerminfoKey>& keys, std::string_view text) {
  for (const TerminfoKey& key : keys) {
    if (key.text == text) {
      return std::to_string(key.key.first) + "/" + std::to_string(key.key.second);
    }
  }
  return "none";
}

TEST(TerminfoKeys, TheEntryOfTheTerminalTypeNamesItsOwnSequences) {
  const struct {
    const char* term;
    std::string_view bytes;
    const char* key;
  } cases[] = {
      {"vt100", "\x1bOt", "0/63"},   // the VT100 entry's F5 is a keypad key
      {"vt100", "\x1bOx", "0/68"},   // and its F10
      {"linux", "\x1b[[A", "0/59"},  // the Linux console's F1
      {"rxvt", "\x1b[7~", "0/71"},   // rxvt's Home
      {"xterm", "\x1bOH", "0/71"},   // xterm's Home in application mode
      {"vt100", "\x1b[6~", "none"},  // not in the VT100 entry: the common table has it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string{c.term} + " " + std::string{c.bytes.substr(1)});
    const std::vector<TerminfoKey> keys = keys_of(c.term);
    if (keys.empty()) {
      GTEST_SKIP() << "no terminfo entry for " << c.term;
    }
    EXPECT_EQ(key_named(keys, c.bytes), c.key);
    for (const TerminfoKey& key : keys) {
      EXPECT_EQ(key.text[0], '\x1b') << "a control key keeps its own meaning";
    }
  }
}

}  // namespace
