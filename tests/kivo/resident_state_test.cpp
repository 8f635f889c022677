#include "kivo/resident_state.h"

#include <gtest/gtest.h>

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
  put_stored_due(block, {true, 1718481600000, 0xA1B2C3D4});

  EXPECT_EQ(read_resident_pid(block), 123456);
  const StoredDue due = read_stored_due(block);
  EXPECT_TRUE(due.present);
  EXPECT_EQ(due.due_ms, 1718481600000);
  EXPECT_EQ(due.fingerprint, 0xA1B2C3D4u);
  for (int offset = 0; offset < resident_block_size; ++offset) {
    if (scheduler_byte(offset)) {
      ASSERT_EQ(block[offset], request_only[offset]) << "offset " << offset;
    }
  }

  put_stored_due(block, {});
  EXPECT_FALSE(read_stored_due(block).present);
}

}  // namespace
