// Reads and writes of the block file, by position, as the scheduler program does.
#pragma once

#include <cstdint>

#include "kivo/rules/request_block.h"

// The whole block; a file cut short reads as zero bytes beyond its end.
bool read_block(int fd, BlockBytes& block);
// Writes bytes [offset, offset + length) of the image back to the file.
bool write_block_range(int fd, const BlockBytes& block, int offset, int length);
// The offset the resident's clock runs by, so that `kivo -s` shows moments on it.
bool write_clock_offset(int fd, int64_t seconds);
