#include "kivo/resident_state.h"

StoredDue read_stored_due(const BlockBytes& block) {
  if (block[state_offset::due_mark] != 1) {
    return {};
  }
  return {true, static_cast<int64_t>(get_le(block, state_offset::due_ms, 8)),
          static_cast<uint32_t>(get_le(block, state_offset::due_request, 4))};
}

void put_stored_due(BlockBytes& block, const StoredDue& due) {
  block[state_offset::due_mark] = due.present ? 1 : 0;
  put_le(block, state_offset::due_ms, 8, due.present ? static_cast<uint64_t>(due.due_ms) : 0);
  put_le(block, state_offset::due_request, 4, due.present ? due.fingerprint : 0);
}

pid_t read_resident_pid(const BlockBytes& block) {
  return static_cast<pid_t>(get_le(block, state_offset::resident_pid, 4));
}

void put_resident_pid(BlockBytes& block, pid_t pid) {
  put_le(block, state_offset::resident_pid, 4, static_cast<uint32_t>(pid));
}
