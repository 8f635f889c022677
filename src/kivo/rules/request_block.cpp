#include "kivo/rules/request_block.h"

#include <algorithm>

namespace {

// A zero-terminated field of path_field_size bytes.
std::optional<std::string> read_path_field(const BlockBytes& block, int offset) {
  const auto begin = block.begin() + offset;
  const auto end = std::find(begin, begin + path_field_size, uint8_t{0});
  if (end == begin + path_field_size) {
    return std::nullopt;
  }
  return std::string(begin, end);
}

}  // namespace

std::optional<std::string> read_line_field(const BlockBytes& block, int length_offset) {
  const int length = block[length_offset];
  if (length > max_line_length) {
    return std::nullopt;
  }
  const auto begin = block.begin() + length_offset + 1;
  // An argument cannot carry a zero byte.
  if (std::find(begin, begin + length, uint8_t{0}) != begin + length) {
    return std::nullopt;
  }
  return std::string(begin, begin + length);
}

bool request_pending(const BlockBytes& block) { return block[block_offset::pending] != 0; }

uint64_t get_le(const BlockBytes& block, int offset, int width) {
  uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = value << 8 | block[offset + i];
  }
  return value;
}

void put_le(BlockBytes& block, int offset, int width, uint64_t value) {
  for (int i = 0; i < width; ++i) {
    block[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

uint32_t request_delay_ticks(const BlockBytes& block) {
  return static_cast<uint32_t>(get_le(block, block_offset::delay_ticks, 4));
}

uint32_t request_fingerprint(const BlockBytes& block) {
  // FNV-1a
  uint32_t hash = 2166136261u;
  for (int offset = block_offset::request; offset < block_offset::request + exec_request_size; ++offset) {
    if (offset != block_offset::pending) {
      hash = (hash ^ block[offset]) * 16777619u;
    }
  }
  return hash;
}

JobReading read_job(const BlockBytes& block) {
  JobReading reading;
  const std::optional<std::string> relaunch = read_line_field(block, block_offset::relaunch_length);
  const std::optional<std::string> tail = read_line_field(block, block_offset::tail_length);
  const std::optional<std::string> directory = read_path_field(block, block_offset::program_dir);
  const std::optional<std::string> path = read_path_field(block, block_offset::program_path);
  if (!relaunch) {
    reading.error = "the re-invocation command line is longer than its field or holds a zero byte";
  } else if (!tail) {
    reading.error = "the command tail is longer than its field or holds a zero byte";
  } else if (!directory || directory->empty()) {
    reading.error = "the program directory is empty or not terminated";
  } else if (!path || path->empty()) {
    reading.error = "the program name is empty or not terminated";
  } else {
    reading.ok = true;
    reading.job = {*directory, *path, split_at_blanks(*tail), *relaunch, request_delay_ticks(block)};
  }
  return reading;
}

std::optional<std::string> read_scheduler_dir(const BlockBytes& block) {
  return read_path_field(block, block_offset::scheduler_dir);
}

std::vector<std::string> split_at_blanks(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    const size_t blank = text.find(' ', start);
    const size_t end = blank == std::string_view::npos ? text.size() : blank;
    if (end > start) {
      words.emplace_back(text.substr(start, end - start));
    }
    start = end + 1;
  }
  return words;
}
