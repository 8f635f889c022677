// The resident's own bytes of the block: its process id, and the due moment of
// the waiting request, so that a request survives an unload or a reboot.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "kivo/request_block.h"

namespace state_offset {
inline constexpr int resident_pid = 457;  // 4 bytes
inline constexpr int due_mark = 485;      // 1 byte: 1 when a due moment is stored
inline constexpr int due_ms = 486;        // 8 bytes, scheduler clock
inline constexpr int due_request = 494;   // 4 bytes: fingerprint of that request
inline constexpr int end = 498;
}  // namespace state_offset

struct StoredDue {
  bool present = false;
  int64_t due_ms = 0;
  uint32_t fingerprint = 0;
};

StoredDue read_stored_due(const BlockBytes& block);
void put_stored_due(BlockBytes& block, const StoredDue& due);
pid_t read_resident_pid(const BlockBytes& block);
void put_resident_pid(BlockBytes& block, pid_t pid);
