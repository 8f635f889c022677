// Requests and blocks as the scheduler program builds them.
#pragma once

#include <cstring>
#include <string>

#include "kivo/rules/request_block.h"

struct RequestParts {
  std::string relaunch;  // from the leading blank up to and including the line byte
  std::string tail;      // from its leading blank, without the CR
  std::string program_dir;
  std::string program_path;
  uint32_t delay_ticks = 1;
  std::string scheduler_dir;
};

// The wait the scheduler program computes for a start days and minutes after
// the minute of the hand-over, at second `second` of it.
inline uint32_t scheduler_delay(uint32_t days, int minutes, int second) {
  return days * 1572780 + static_cast<uint32_t>(minutes) * 1092 - (18 * second + second / 5);
}

// " VKCM <dir> <base> <line byte>"
inline std::string relaunch_text(const std::string& directory, const std::string& base, uint8_t line_byte) {
  return " VKCM " + directory + " " + base + " " + std::string(1, static_cast<char>(line_byte));
}

inline void put_request(BlockBytes& block, const RequestParts& parts) {
  std::memset(block.data() + block_offset::request, 0, exec_request_size);
  auto put_line = [&](int length_offset, const std::string& text) {
    block[length_offset] = static_cast<uint8_t>(text.size());
    std::memcpy(block.data() + length_offset + 1, text.data(), text.size());
    block[length_offset + 1 + text.size()] = '\r';
  };
  put_line(block_offset::relaunch_length, parts.relaunch);
  put_line(block_offset::tail_length, parts.tail);
  std::memcpy(block.data() + block_offset::program_dir, parts.program_dir.c_str(), parts.program_dir.size() + 1);
  std::memcpy(block.data() + block_offset::program_path, parts.program_path.c_str(), parts.program_path.size() + 1);
  block[block_offset::pending] = 1;
  put_le(block, block_offset::delay_ticks, 4, parts.delay_ticks);
  std::memset(block.data() + block_offset::scheduler_dir, 0, path_field_size);
  std::memcpy(block.data() + block_offset::scheduler_dir, parts.scheduler_dir.c_str(), parts.scheduler_dir.size() + 1);
}

inline RequestParts batch_request(uint8_t line_byte, uint32_t delay_ticks) {
  return {relaunch_text("C:\\JOBS", "NIGHTLY", line_byte),
          " /CAPPEND one two",
          "C:\\JOBS",
          "C:\\VELMAK\\COMMAND.COM",
          delay_ticks,
          "C:\\VELMAK"};
}

// A batch line of a test's own: C:\JOBS\NAME.BAT through COMMAND.COM, line 1 of NIGHTLY.
inline RequestParts batch_line(const std::string& name) {
  return {
      relaunch_text("C:\\JOBS", "NIGHTLY", 1), " /C" + name, "C:\\JOBS", "C:\\VELMAK\\COMMAND.COM", 1, "C:\\VELMAK"};
}
