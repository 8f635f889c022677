// The numbers in the stored texts of a schedule line: read back and written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Digits from place on, as one number, place left after them; no digit reads as
// 0, and a damaged text cannot push the number past 9999.
inline int16_t read_decimal(std::string_view text, size_t& place) {
  int value = 0;
  while (place < text.size() && is_digit(text[place])) {
    value = value * 10 + (text[place] - '0');
    if (value > 9999) {
      value = 9999;
    }
    ++place;
  }
  return static_cast<int16_t>(value);
}

// The last two digits of value at out; a leading zero is written as leading_zero.
inline void put_two_digits(char* out, int value, char leading_zero) {
  const int digits = ((value % 100) + 100) % 100;
  out[0] = digits < 10 ? leading_zero : static_cast<char>('0' + digits / 10);
  out[1] = static_cast<char>('0' + digits % 10);
}
