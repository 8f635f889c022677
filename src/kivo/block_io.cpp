#include "kivo/block_io.h"

#include <unistd.h>

#include <cerrno>

#include "kivo/rules/resident_state.h"

bool read_block(int fd, BlockBytes& block) {
  block.fill(0);
  size_t done = 0;
  while (done < block.size()) {
    const ssize_t got = pread(fd, block.data() + done, block.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return false;
    }
    if (got == 0) {
      break;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

bool write_block_range(int fd, const BlockBytes& block, int offset, int length) {
  // One pwrite, so the scheduler program never sees half of it.
  ssize_t written = -1;
  do {
    written = pwrite(fd, block.data() + offset, static_cast<size_t>(length), offset);
  } while (written < 0 && errno == EINTR);
  return written == length;
}

bool write_clock_offset(int fd, int64_t seconds) {
  BlockBytes block{};
  if (!read_block(fd, block)) {
    return false;
  }
  put_resident_clock_offset(block, seconds);
  return write_block_range(fd, block, state_offset::clock_offset, 8);
}
