// The resident block as the scheduler program fills it: the waiting request at
// offset 3, the scheduler directory at 393, the rest the resident's own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/resident_block_file.h"
#include "platform/dos/resident_layout.h"

using BlockBytes = std::array<uint8_t, resident_block_size>;

// Text fields of 127 bytes hold at most 126 characters and the CR.
inline constexpr int max_line_length = command_tail_size - 1;
inline constexpr int path_field_size = request_path_size;
static_assert(relaunch_text_size == command_tail_size);

// The waiting request, taken apart and checked.
struct Job {
  std::string program_dir;   // DOS path
  std::string program_path;  // DOS file name relative to program_dir, or a DOS path
  std::vector<std::string> program_arguments;
  std::string relaunch_text;  // up to and including the line byte
  uint32_t delay_ticks = 0;
};

struct JobReading {
  bool ok = false;
  Job job;
  std::string error;  // why the request was refused
};

// Little-endian numbers of width bytes (at most 8).
uint64_t get_le(const BlockBytes& block, int offset, int width);
void put_le(BlockBytes& block, int offset, int width, uint64_t value);

bool request_pending(const BlockBytes& block);
uint32_t request_delay_ticks(const BlockBytes& block);
// Tells one request from the next; the pending flag is left out.
uint32_t request_fingerprint(const BlockBytes& block);
// A counted line field: the length byte, then at most max_line_length
// characters without a zero byte; nullopt otherwise.
std::optional<std::string> read_line_field(const BlockBytes& block, int length_offset);
JobReading read_job(const BlockBytes& block);
// The scheduler directory at offset 393; nullopt when it has no terminator.
std::optional<std::string> read_scheduler_dir(const BlockBytes& block);

// Splits at blanks only: a tab or line feed is the line byte of the ninth or
// tenth line, not a separator.
std::vector<std::string> split_at_blanks(std::string_view text);
