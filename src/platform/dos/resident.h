// The resident program's memory as the scheduler program reaches it.
#pragma once

#include <cstddef>
#include <cstdint>

// INT 14h AH=D5h: the resident program answers with ES:DI on its signature.
// Returns the segment (0 when no resident program holds its block) and sets
// signature_offset.
uint16_t resident_interrupt(uint16_t& signature_offset);

// Far memory of the block segment returned above.
uint8_t far_peek(uint16_t segment, uint16_t offset);
// The writes answer false when the bytes did not all reach the block.
bool far_poke(uint16_t segment, uint16_t offset, uint8_t value);
bool far_copy_to(uint16_t segment, uint16_t offset, const void* source, size_t length);
void far_copy_from(uint16_t segment, uint16_t offset, void* target, size_t length);

// Whether the resident program sees the drive (0 = A) on the host directory
// it has here. A drive its record lacks is added to the record, which the
// resident reads at the hand-over, when no drive both have lies elsewhere here:
// a map that only grew needs no new load. False when the drive or another
// lies elsewhere; true when it left no record of its drives.
bool resident_takes_drive(int drive);
