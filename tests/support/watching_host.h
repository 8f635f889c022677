// A fake host that notes what stood at one place of the screen each time a key
// was handed over, so a test sees the messages that came and went while the
// program waited.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/fake_host.h"

class WatchingHost : public FakeHost {
 public:
  struct Seen {
    std::string text;  // trailing blanks dropped
    uint8_t attribute = 0;
  };
  // The error line of the screens by default.
  int watch_row = 18;
  int watch_column = 7;
  int watch_count = 66;
  std::vector<Seen> seen;

  bool poll_key(int timeout_ms, DosKey& key) override;
  // True when the text was seen with the attribute.
  bool saw(const std::string& text, uint8_t attribute) const;
  // The texts seen, in order.
  std::vector<std::string> texts_seen() const;
};

std::string without_trailing_blanks(std::string text);
