// The resident program's block as both sides lay it out: the scheduler program
// writes the request and its directory into it, KIVO reads them back. Offsets
// count from the block's start unless named as a request field.
#pragma once

#include <cstdint>

inline constexpr int resident_block_size = 1024;
// Where the signature lies in the block; the resident program answers INT 14h with it.
inline constexpr int resident_signature_offset = 472;
inline constexpr int resident_signature_length = 13;
inline constexpr char resident_signature[] = "KIVO RESIDENT";
static_assert(sizeof resident_signature == resident_signature_length + 1);

// The ExecRequest: what the scheduler program hands over to be run.
inline constexpr int exec_request_size = 390;
inline constexpr int relaunch_text_size = 127;
inline constexpr int command_tail_size = 127;  // 126 characters and the CR
inline constexpr int request_path_size = 64;   // 63 characters and the zero

// Its fields, counted from the request's start.
namespace request_field {
inline constexpr int relaunch_length = 0;
inline constexpr int relaunch_text = 1;
inline constexpr int tail_length = 128;
inline constexpr int command_tail = 129;
inline constexpr int program_dir = 256;
inline constexpr int program_path = 320;
inline constexpr int pending = 384;
inline constexpr int delay_ticks = 385;  // 4 bytes, little-endian
inline constexpr int reserved = 389;
}  // namespace request_field

static_assert(request_field::relaunch_text + relaunch_text_size == request_field::tail_length);
static_assert(request_field::command_tail + command_tail_size == request_field::program_dir);
static_assert(request_field::program_dir + request_path_size == request_field::program_path);
static_assert(request_field::program_path + request_path_size == request_field::pending);
static_assert(request_field::reserved + 1 == exec_request_size);

// Where the request and its fields lie in the block.
namespace block_offset {
inline constexpr int request = 3;
inline constexpr int relaunch_length = request + request_field::relaunch_length;
inline constexpr int relaunch_text = request + request_field::relaunch_text;
// The relaunch text past its blank, marker and blank: the directory, base name
// and line byte of the waiting request.
inline constexpr int waiting_text = 10;
inline constexpr int tail_length = request + request_field::tail_length;
inline constexpr int command_tail = request + request_field::command_tail;
inline constexpr int program_dir = request + request_field::program_dir;
inline constexpr int program_path = request + request_field::program_path;
inline constexpr int pending = request + request_field::pending;
inline constexpr int delay_ticks = request + request_field::delay_ticks;
// The scheduler directory: 63 characters and the zero.
inline constexpr int scheduler_dir = 393;
}  // namespace block_offset

// KIVO's record of the request that ran last: when it fell due, kept until
// the next one runs, so that continuation mode can tell what ran when the
// clock has been put back.
namespace ran_record {
inline constexpr int mark = 498;         // 1 byte: 1 when stored
inline constexpr int due_ms = 499;       // 8 bytes, scheduler clock
inline constexpr int delay_ticks = 507;  // 4 bytes: that request's delay, to tell it from one copied since
inline constexpr int end = 511;
}  // namespace ran_record

static_assert(block_offset::pending == 387);
static_assert(block_offset::waiting_text > block_offset::relaunch_text);
static_assert(block_offset::scheduler_dir == block_offset::request + exec_request_size);
static_assert(block_offset::scheduler_dir + request_path_size <= resident_signature_offset);
static_assert(resident_signature_offset + resident_signature_length <= resident_block_size);
