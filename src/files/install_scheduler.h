#pragma once

// The installation routine: asks for the scheduler directory and records it
// inside VELMAK.EXE there. Returns only after a successful installation; ESC
// at its prompt ends the program.
void install_scheduler();
