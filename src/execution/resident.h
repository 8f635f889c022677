// The scheduler's side of the resident program's block.
#pragma once

#include <cstdint>
#include <optional>

constexpr int block_request_offset = 3;
constexpr int block_waiting_text_offset = 10;
constexpr int block_pending_offset = 387;
constexpr int block_directory_offset = 393;
constexpr int exec_request_size = 390;
// The resident's record of the request that ran last.
constexpr int block_ran_mark_offset = 498;
constexpr int block_ran_due_offset = 499;
constexpr int block_ran_ticks_offset = 507;

// INT 14h AH=D5h and the signature check: the block's segment, or 0.
uint16_t find_resident();
void set_resident_dir(const char* directory);
// Copies the installed directory into scheduler_dir and the resident block.
void take_over_installed_directory();
// False when the request did not reach the block.
bool copy_request(const uint8_t* request);
// The 390 request bytes as they stand in the block (zeros without a block).
void read_request(uint8_t* request);

struct WaitingRequest {
  char directory[68] = {};
  char base_name[9] = {};  // padded with blanks to 8 characters
  uint8_t line_byte = 0;   // first line = 1
};
// Reads back the request's directory, base name and line byte.
WaitingRequest read_waiting_request();
// When the job of the request still in the block fell due, in seconds on the
// scheduler's clock, as the resident recorded it when it started that job;
// nullopt when it recorded nothing for that request.
std::optional<int64_t> ran_request_due();
uint8_t pending_flag();
void clear_pending_flag();
