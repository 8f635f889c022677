// Key codes: ordinary keys as their character, extended keys as 0 then a scan code.
#pragma once

// A lower-case ASCII letter in upper case, everything else as it is: typed keys
// and answers are compared this way, whatever the host's locale.
constexpr int to_upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
constexpr char to_upper(char c) { return static_cast<char>(to_upper(static_cast<int>(c))); }

namespace key {
constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int escape = 27;
constexpr int bell = 7;
// Scan codes, the second code of an extended key.
constexpr int f1 = 59;
constexpr int f2 = 60;
constexpr int f3 = 61;
constexpr int f4 = 62;
constexpr int f5 = 63;
constexpr int f6 = 64;
constexpr int home = 71;
constexpr int up = 72;
constexpr int page_up = 73;
constexpr int left = 75;
constexpr int right = 77;
constexpr int end = 79;
constexpr int down = 80;
constexpr int page_down = 81;
constexpr int insert = 82;
constexpr int del = 83;
}  // namespace key
