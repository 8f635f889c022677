// The resident program's block reached through the block file: the segment
// handed out stands for the file, and far memory accesses read and write it in
// place, so that the resident program sees each change as it is made.
#include "platform/dos/resident.h"

#include <unistd.h>

#include <cstring>

#include "platform/dos/resident_block_file.h"

namespace {

constexpr uint16_t block_segment = 0x9000;

int block_fd = -1;

void forget_block() {
  if (block_fd >= 0) {
    close(block_fd);
    block_fd = -1;
  }
}

bool reaches(uint16_t segment, uint16_t offset, size_t length) {
  return block_fd >= 0 && segment == block_segment && length <= resident_block_size &&
         offset <= resident_block_size - length;
}

}  // namespace

uint16_t resident_interrupt(uint16_t& signature_offset) {
  forget_block();
  const BlockFileResult block = open_block_file(false);
  if (block.fd < 0) {
    return 0;
  }
  if (!block_has_resident(block.fd)) {
    close(block.fd);
    return 0;
  }
  block_fd = block.fd;
  signature_offset = resident_signature_offset;
  return block_segment;
}

uint8_t far_peek(uint16_t segment, uint16_t offset) {
  uint8_t value = 0;
  far_copy_from(segment, offset, &value, 1);
  return value;
}

bool far_poke(uint16_t segment, uint16_t offset, uint8_t value) { return far_copy_to(segment, offset, &value, 1); }

bool far_copy_to(uint16_t segment, uint16_t offset, const void* source, size_t length) {
  // One write, so the request never stands half copied.
  return reaches(segment, offset, length) && pwrite(block_fd, source, length, offset) == static_cast<ssize_t>(length);
}

void far_copy_from(uint16_t segment, uint16_t offset, void* target, size_t length) {
  if (!reaches(segment, offset, length)) {
    return;
  }
  // What a short read did not bring reads as zeros, never as the caller's old bytes.
  const ssize_t got = pread(block_fd, target, length, offset);
  const size_t kept = got > 0 ? static_cast<size_t>(got) : 0;
  std::memset(static_cast<uint8_t*>(target) + kept, 0, length - kept);
}
