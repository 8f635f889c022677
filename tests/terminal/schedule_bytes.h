// Schedule files as bytes, for checking what the real program wrote (read_text reads them back).
#pragma once

#include <string>

// A 150-byte record from its fields at their offsets.
inline std::string record(char type, const std::string& command, const std::string& time, const std::string& date,
                          const std::string& how_often) {
  std::string bytes(150, '\0');
  bytes[0] = type;
  bytes.replace(2, command.size(), command);
  bytes.replace(131, time.size(), time);
  bytes.replace(138, date.size(), date);
  bytes.replace(147, how_often.size(), how_often);
  return bytes;
}

// The header record of a schedule named by its padded name.
inline std::string schedule_header(const std::string& padded_name) {
  std::string bytes(150, '\0');
  bytes.replace(0, padded_name.size(), padded_name);
  bytes[13] = '\x1a';
  return bytes;
}
