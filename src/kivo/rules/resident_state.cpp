#include "kivo/rules/resident_state.h"

#include <algorithm>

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

void put_ran_request(BlockBytes& block, const RanRequest& ran) {
  block[ran_record::mark] = 1;
  put_le(block, ran_record::due_ms, 8, static_cast<uint64_t>(ran.due_ms));
  put_le(block, ran_record::delay_ticks, 4, ran.delay_ticks);
}

pid_t read_resident_pid(const BlockBytes& block) {
  return static_cast<pid_t>(get_le(block, state_offset::resident_pid, 4));
}

void put_resident_pid(BlockBytes& block, pid_t pid) {
  put_le(block, state_offset::resident_pid, 4, static_cast<uint32_t>(pid));
}

int64_t read_resident_clock_offset(const BlockBytes& block) {
  return static_cast<int64_t>(get_le(block, state_offset::clock_offset, 8));
}

void put_resident_clock_offset(BlockBytes& block, int64_t seconds) {
  put_le(block, state_offset::clock_offset, 8, static_cast<uint64_t>(seconds));
}

RunRecord read_run_record(const BlockBytes& block) {
  const uint8_t phase = block[state_offset::run_phase];
  const std::optional<std::string> relaunch = read_line_field(block, state_offset::run_relaunch);
  if ((phase != uint8_t(RunPhase::job) && phase != uint8_t(RunPhase::continuation)) || !relaunch) {
    return {};
  }
  return {RunPhase{phase},
          block[state_offset::run_retries],
          static_cast<pid_t>(get_le(block, state_offset::run_pid, 4)),
          get_le(block, state_offset::run_started, 8),
          *relaunch,
          static_cast<pid_t>(get_le(block, state_offset::run_relay_pid, 4)),
          get_le(block, state_offset::run_relay_started, 8),
          get_le(block, state_offset::run_id, 8),
          static_cast<int64_t>(get_le(block, state_offset::run_due, 8))};
}

void put_run_record(BlockBytes& block, const RunRecord& record) {
  std::fill(block.begin() + state_offset::run_phase, block.begin() + state_offset::run_end, uint8_t{0});
  block[state_offset::run_phase] = static_cast<uint8_t>(record.phase);
  block[state_offset::run_retries] = static_cast<uint8_t>(record.retries);
  put_le(block, state_offset::run_pid, 4, static_cast<uint32_t>(record.pid));
  put_le(block, state_offset::run_started, 8, record.started);
  const size_t length = std::min(record.relaunch.size(), size_t{max_line_length});
  block[state_offset::run_relaunch] = static_cast<uint8_t>(length);
  std::copy_n(record.relaunch.begin(), length, block.begin() + state_offset::run_relaunch + 1);
  put_le(block, state_offset::run_relay_pid, 4, static_cast<uint32_t>(record.relay_pid));
  put_le(block, state_offset::run_relay_started, 8, record.relay_started);
  put_le(block, state_offset::run_id, 8, record.id);
  put_le(block, state_offset::run_due, 8, static_cast<uint64_t>(record.due_ms));
}

Settlement read_settlement(const BlockBytes& block, uint64_t run) {
  const uint8_t phase = block[state_offset::settled_phase];
  if (run == 0 || get_le(block, state_offset::settled_run, 8) != run || phase > uint8_t(SettledPhase::ended)) {
    return {};
  }
  return {run, SettledPhase{phase}, static_cast<int64_t>(get_le(block, state_offset::settled_began, 8)),
          static_cast<int>(get_le(block, state_offset::settled_status, 4))};
}

void put_settlement(BlockBytes& block, const Settlement& settlement) {
  put_le(block, state_offset::settled_run, 8, settlement.run);
  block[state_offset::settled_phase] = static_cast<uint8_t>(settlement.phase);
  put_le(block, state_offset::settled_began, 8, static_cast<uint64_t>(settlement.began_ms));
  put_le(block, state_offset::settled_status, 4, static_cast<uint32_t>(settlement.wait_status));
}
