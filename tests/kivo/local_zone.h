// Test helpers for moments: a time zone set for one scope, and UTC texts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>

class LocalZone {
 public:
  explicit LocalZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      saved_ = old;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~LocalZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

// "YYYY-MM-DD HH:MM:SS" read as UTC, in seconds since the epoch.
inline int64_t utc_seconds(const std::string& text) {
  std::tm fields{};
  std::istringstream in{text};
  in >> std::get_time(&fields, "%Y-%m-%d %H:%M:%S");
  return static_cast<int64_t>(timegm(&fields));
}

inline std::string utc_text(int64_t seconds) {
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm fields{};
  gmtime_r(&moment, &fields);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
  return text;
}
