#define NCURSES_NOMACROS
#include "platform/terminal/terminfo_keys.h"

#include <curses.h>

#include <string_view>

#include "platform/terminal/key_table.h"

namespace {

struct Capability {
  const char* name;
  PcKey key;
};

constexpr Capability capabilities[] = {
    {"kcuu1", PcKey::up},
    {"kcud1", PcKey::down},
    {"kcub1", PcKey::left},
    {"kcuf1", PcKey::right},
    {"khome", PcKey::home},
    {"kend", PcKey::end},
    {"kpp", PcKey::page_up},
    {"knp", PcKey::page_down},
    {"kich1", PcKey::insert},
    {"kdch1", PcKey::del},
    {"kcbt", PcKey::back_tab},
    {"kent", PcKey::keypad_enter},
    // VT220 Find and Select, and the keypad's corners and centre.
    {"kfnd", PcKey::home},
    {"kslt", PcKey::end},
    {"ka1", PcKey::home},
    {"kc1", PcKey::end},
    {"ka3", PcKey::page_up},
    {"kc3", PcKey::page_down},
    {"kb2", PcKey::centre},
};

constexpr const char* function_key_names[] = {"kf1", "kf2", "kf3", "kf4",  "kf5",  "kf6",
                                              "kf7", "kf8", "kf9", "kf10", "kf11", "kf12"};

void add_key(const char* name, PcKey key, std::vector<TerminfoKey>& keys) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return;
  }
  const std::string_view text{value};
  if (text.size() >= 2 && text[0] == '\x1b') {
    keys.push_back(TerminfoKey{std::string{text}, pc_key_code(key, 0)});
  }
}

}  // namespace

std::vector<TerminfoKey> terminfo_key_sequences() {
  std::vector<TerminfoKey> keys;
  for (const Capability& capability : capabilities) {
    add_key(capability.name, capability.key, keys);
  }
  for (int number = 1; number <= 12; ++number) {
    add_key(function_key_names[number - 1], function_key(number), keys);
  }
  return keys;
}
