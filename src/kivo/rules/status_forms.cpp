#include "kivo/rules/status_forms.h"

#include <cstdio>

#include "platform/host/cp437.h"

int64_t seconds_until(int64_t due_ms, int64_t now_ms) { return due_ms <= now_ms ? 0 : (due_ms - now_ms + 999) / 1000; }

std::string time_until_text(int64_t seconds) {
  if (seconds <= 0) {
    return "due now";
  }
  const int64_t days = seconds / 86400;
  const int64_t hours = seconds % 86400 / 3600;
  const int64_t minutes = seconds % 3600 / 60;
  std::string text = "in ";
  if (days > 0) {
    text += std::to_string(days) + " d ";
  }
  if (days > 0 || hours > 0) {
    text += std::to_string(hours) + " h ";
  }
  if (seconds >= 60) {
    text += std::to_string(minutes) + " min ";
  }
  return text + std::to_string(seconds % 60) + " s";
}

std::string shown_text(std::string_view cp437) { return printable(utf8_from_cp437(cp437)); }

std::string printable(std::string_view text, std::string_view kept) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 || byte == 0x7f) && kept.find(c) == std::string_view::npos) {
      char escape[5] = {};
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}
