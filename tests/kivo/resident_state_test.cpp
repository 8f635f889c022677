#include "kivo/rules/resident_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "request_image.h"

namespace {

// Bytes the scheduler program writes or reads, which the resident must leave alone.
bool scheduler_byte(int offset) {
  return (offset >= block_offset::request && offset < block_offset::scheduler_dir + path_field_size) ||
         (offset >= resident_signature_offset && offset < resident_signature_offset + resident_signature_length);
}

TEST(ResidentState, RoundTripsInTheResidentsOwnBytes) {
  BlockBytes block{};
  put_request(block, batch_request(10, 1572780 + 1092));
  const BlockBytes request_only = block;
  put_resident_pid(block, 123456);
  put_resident_clock_offset(block, -3600);
  put_stored_due(block, {true, 1718481600000, 0xA1B2C3D4});
  const std::string longest = relaunch_text(std::string(112, 'D'), "DAILY", 10);
  ASSERT_EQ(longest.size(), size_t{max_line_length});
  put_run_record(block, {RunPhase::continuation, 2, 654321, 0x0102030405060708, longest, 765432, 0x1112131415161718});

  EXPECT_EQ(read_resident_pid(block), 123456);
  EXPECT_EQ(read_resident_clock_offset(block), -3600);
  const uint8_t offset_bytes[8] = {0xF0, 0xF1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_TRUE(std::equal(offset_bytes, offset_bytes + 8, block.begin() + 461)) << "little-endian at 461";
  EXPECT_EQ(block[469], 0) << "the clock offset ends before the signature";
  const StoredDue due = read_stored_due(block);
  EXPECT_TRUE(due.present);
  EXPECT_EQ(due.due_ms, 1718481600000);
  EXPECT_EQ(due.fingerprint, 0xA1B2C3D4u);
  const RunRecord run = read_run_record(block);
  EXPECT_EQ(run.phase, RunPhase::continuation);
  EXPECT_EQ(run.retries, 2);
  EXPECT_EQ(run.pid, 654321);
  EXPECT_EQ(run.started, 0x0102030405060708u);
  EXPECT_EQ(run.relaunch, longest);
  EXPECT_EQ(run.relay_pid, 765432);
  EXPECT_EQ(run.relay_started, 0x1112131415161718u);
  EXPECT_EQ(block[state_offset::run_relay_pid], 0xF8) << "little-endian after the relaunch field";
  EXPECT_TRUE(read_stored_due(block).present) << "the run record leaves the due moment alone";
  for (int offset = 0; offset < resident_block_size; ++offset) {
    if (scheduler_byte(offset)) {
      ASSERT_EQ(block[offset], request_only[offset]) << "offset " << offset;
    }
  }

  put_stored_due(block, {});
  EXPECT_FALSE(read_stored_due(block).present);
  EXPECT_EQ(read_run_record(block).phase, RunPhase::continuation);
}

TEST(ResidentState, ADamagedRunRecordReadsAsNothingRunning) {
  const struct {
    const char* what;
    int offset;
    uint8_t value;
  } rows[] = {
      {"unknown phase", state_offset::run_phase, 3},
      {"relaunch longer than its field", state_offset::run_relaunch, max_line_length + 1},
      {"zero byte in the relaunch text", state_offset::run_relaunch + 1, 0},
  };
  for (const auto& row : rows) {
    BlockBytes block{};
    put_run_record(block, {RunPhase::job, 0, 42, 7, relaunch_text("C:\\JOBS", "DAILY", 1)});
    ASSERT_EQ(read_run_record(block).phase, RunPhase::job);
    block[row.offset] = row.value;
    EXPECT_EQ(read_run_record(block).phase, RunPhase::idle) << row.what;
  }
}

}  // namespace
