// The resident's own bytes of the block: its process id and clock, the due moment of the
// waiting request, so that a request survives an unload or a reboot, and what
// it is running, so that a cycle survives the resident's own death.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "kivo/rules/request_block.h"

namespace state_offset {
inline constexpr int resident_pid = 457;  // 4 bytes
inline constexpr int clock_offset = 461;  // 8 bytes, signed: the resident's clock offset in seconds
inline constexpr int due_mark = 485;      // 1 byte: 1 when a due moment is stored
inline constexpr int due_ms = 486;        // 8 bytes, scheduler clock
inline constexpr int due_request = 494;   // 4 bytes: fingerprint of that request
inline constexpr int end = 498;
// The run record, written whole with one write.
inline constexpr int run_phase = 512;          // 1 byte: RunPhase
inline constexpr int run_retries = 513;        // 1 byte: runs of the relaunch after the first
inline constexpr int run_pid = 514;            // 4 bytes: 0 until the process is started
inline constexpr int run_started = 518;        // 8 bytes: its start time, clock ticks after boot
inline constexpr int run_relaunch = 526;       // 127 bytes: length byte and relaunch text
inline constexpr int run_relay_pid = 653;      // 4 bytes: the reader of its output, 0 when none
inline constexpr int run_relay_started = 657;  // 8 bytes: the reader's start time
inline constexpr int run_id = 665;             // 8 bytes: tells this start from every other
inline constexpr int run_due = 673;            // 8 bytes: the job's due moment, scheduler clock ms; 0 unknown
inline constexpr int run_end = 681;
// What the relay of run_id says of its program: written by the relay alone,
// with one write, so that the resident's writes of the run record never undo it.
inline constexpr int settled_run = 688;     // 8 bytes: the run_id it speaks of
inline constexpr int settled_phase = 696;   // 1 byte: SettledPhase
inline constexpr int settled_began = 697;   // 8 bytes: the real start, scheduler clock ms
inline constexpr int settled_status = 705;  // 4 bytes: the wait status, once ended
inline constexpr int settled_end = 709;
}  // namespace state_offset

static_assert(state_offset::run_relay_pid == state_offset::run_relaunch + 1 + max_line_length);
static_assert(state_offset::end <= ran_record::mark && ran_record::end <= state_offset::run_phase);
static_assert(state_offset::run_end <= state_offset::settled_run);
static_assert(state_offset::settled_end <= resident_block_size);

struct StoredDue {
  bool present = false;
  int64_t due_ms = 0;
  uint32_t fingerprint = 0;
};

// What a resident loaded again after it died does with a run record:
// - job: the job was started and its relaunch has not run yet. Once the job
//   has ended (it may outlive the resident), the relaunch runs; the job itself
//   does not run again.
// - continuation: VELMAK.EXE runs the relaunch text. Killed by a signal before
//   a new request came, or still unfinished when the resident died, it is run
//   again with the same text, at most max_relaunch_retries times, each logged;
//   so continuation mode must be safe to repeat for the same finished line.
//   Ending by itself (any exit status) without a new request ends the cycle.
// A request found pending makes the record void: it is what comes next.
enum class RunPhase : uint8_t { idle = 0, job = 1, continuation = 2 };
inline constexpr int max_relaunch_retries = 2;

struct RunRecord {
  RunPhase phase = RunPhase::idle;
  int retries = 0;
  pid_t pid = 0;
  uint64_t started = 0;
  std::string relaunch;  // the request's relaunch text, up to and including the line byte
  pid_t relay_pid = 0;   // output_relay.h
  uint64_t relay_started = 0;
  uint64_t id = 0;
  int64_t due_ms = 0;
};

// How far the relay of a start came: the program began (or could not be
// started at all), then ended. A start the relay never settled never began.
enum class SettledPhase : uint8_t { none = 0, began = 1, not_started = 2, ended = 3 };

struct Settlement {
  uint64_t run = 0;
  SettledPhase phase = SettledPhase::none;
  int64_t began_ms = 0;
  int wait_status = 0;
};

struct RanRequest {
  int64_t due_ms = 0;
  uint32_t delay_ticks = 0;
};

StoredDue read_stored_due(const BlockBytes& block);
void put_ran_request(BlockBytes& block, const RanRequest& ran);
void put_stored_due(BlockBytes& block, const StoredDue& due);
pid_t read_resident_pid(const BlockBytes& block);
void put_resident_pid(BlockBytes& block, pid_t pid);
int64_t read_resident_clock_offset(const BlockBytes& block);
void put_resident_clock_offset(BlockBytes& block, int64_t seconds);
// An unknown phase or a damaged relaunch field reads as idle.
RunRecord read_run_record(const BlockBytes& block);
void put_run_record(BlockBytes& block, const RunRecord& record);
// The settlement of run id; phase none when the block holds another's.
Settlement read_settlement(const BlockBytes& block, uint64_t run);
void put_settlement(BlockBytes& block, const Settlement& settlement);
