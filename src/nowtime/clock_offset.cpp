#include "nowtime/clock_offset.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

ClockOffset resolve_clock_offset(const char* value) {
  if (value == nullptr) {
    return {};
  }
  std::string_view text{value};
  // from_chars takes a minus sign but not a plus.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) {
      text = {};
    }
  }
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  const bool whole_text = error == std::errc{} && end == text.data() + text.size();
  if (whole_text && std::llabs(seconds) <= max_clock_offset_seconds) {
    return {seconds, {}};
  }
  // The value itself is not echoed: it may hold a line break.
  return {0, std::string{"nowtime: ignoring "} + clock_offset_variable +
                 ": not a whole number of seconds within 100 years"};
}
