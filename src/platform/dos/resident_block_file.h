// Host side of the resident block: a 512-byte file that the scheduler program
// and the resident program both open, in the state directory. The resident
// program holds an exclusive lock on it for as long as it is resident.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos/resident_layout.h"

// VELMAK_STATE_DIR, else $XDG_STATE_HOME/velmak, else ~/.local/state/velmak.
std::string state_directory();
std::string resident_block_path();

struct BlockFileResult {
  int fd = -1;  // open read-write, or -1
  std::string error;
};

// Creates the state directory (0700) and the block file (0600) when missing and
// opens it. Refuses a directory or file owned by another user or writable by others.
BlockFileResult open_block_file(bool create);
// True when a live resident program holds the block's lock.
bool block_has_resident(int fd);
// Takes the resident lock (non-blocking); false when another program holds it.
bool take_resident_lock(int fd);
