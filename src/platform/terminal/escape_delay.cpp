#include "platform/terminal/escape_delay.h"

int escape_delay_from(const char* value) {
  if (value == nullptr || value[0] == '\0') {
    return default_escape_delay_ms;
  }
  int delay = 0;
  for (const char* digit = value; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9') {
      return default_escape_delay_ms;
    }
    delay = delay * 10 + (*digit - '0');
    if (delay > longest_escape_delay_ms) {
      return default_escape_delay_ms;
    }
  }
  return delay;
}
