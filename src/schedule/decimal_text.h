// The one number reader behind every stored text of a schedule line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Digits from place on, as one number, place left after them; no digit reads as
// 0, and a damaged text cannot push the number past 9999.
inline int16_t read_decimal(std::string_view text, size_t& place) {
  int value = 0;
  while (place < text.size() && text[place] >= '0' && text[place] <= '9') {
    value = value * 10 + (text[place] - '0');
    if (value > 9999) {
      value = 9999;
    }
    ++place;
  }
  return static_cast<int16_t>(value);
}
