#pragma once

// What the installation leaves to the program that runs it: ending the program
// (app) and the resident block (execution) lie above the files layer.
struct InstallerActions {
  void (*end_program)();                               // ESC at the prompt; does not return
  void (*directory_installed)(const char* directory);  // the block learns the new directory
};

// The installation routine: asks for the scheduler directory and records it
// inside VELMAK.EXE there. Returns only after a successful installation; ESC
// at its prompt ends the program.
void install_scheduler(const InstallerActions& actions);
