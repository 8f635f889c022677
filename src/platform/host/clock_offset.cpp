/*
 * Turns the text of the clock offset variable into signed seconds, or into zero and a one-line
 * warning when the text is malformed.
 */
#include "platform/host/clock_offset.h"

#include <string_view>

namespace {

constexpr int64_t hundred_years_seconds = 36525LL * 24 * 60 * 60;

}  // namespace

ParsedClockOffset parse_clock_offset(const char* value) {
  if (value == nullptr) {
    return {};
  }
  std::string_view text{value};
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int64_t magnitude = 0;
  bool sound = !text.empty();
  for (const char digit : text) {
    if (digit < '0' || digit > '9') {
      sound = false;
      break;
    }
    magnitude = magnitude * 10 + (digit - '0');
    // Testing after each digit keeps magnitude below about ten times the limit, so a text of any
    // length cannot overflow int64_t.
    if (magnitude > hundred_years_seconds) {
      sound = false;
      break;
    }
  }
  if (!sound) {
    return {0, std::string{"ignoring "} + clock_offset_name + ": expected signed whole seconds within a hundred years"};
  }
  return {negative ? -magnitude : magnitude, {}};
}
