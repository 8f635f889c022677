// The scheduler's side of the resident program's block.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/dos/resident_layout.h"

// INT 14h AH=D5h and the signature check: the block's segment, or 0.
uint16_t find_resident();
void set_resident_dir(const char* directory);
// Copies the installed directory into program.scheduler_dir and the resident block.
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
