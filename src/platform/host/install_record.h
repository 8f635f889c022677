// The installation record kept inside the program file itself: the scheduler
// directory (64 bytes, zero-terminated) and the installed mark (16-bit LE).
// It lies in a section of its own, so the running program reads it from memory.
#pragma once

#include <cstdint>
#include <string>

constexpr int install_dir_size = 64;
constexpr int install_area_size = 66;

struct InstallArea {
  char directory[install_dir_size];
  uint8_t mark[2];
};

// The record as loaded with the running program's image.
const InstallArea& installed_area();
// For tests: replaces what installed_area() returns.
void set_installed_area(const InstallArea& area);
int16_t installed_mark();

struct InstallWriteResult {
  bool ok = false;
  std::string error;
};

// Finds the record's place in a program file (ELF section ".velmak_install")
// and writes the directory, its zero and the mark 1 there, leaving every other
// byte as it was. A running program's file cannot be written on Linux, so a
// patched copy is written beside it and renamed over it, keeping its mode.
InstallWriteResult write_install_record(const std::string& program_file, const std::string& directory);
// The same record written into a copy of program_file that replaces target
// (made when missing), with program_file's mode.
InstallWriteResult write_installed_copy(const std::string& program_file, const std::string& target,
                                        const std::string& directory);
// The file offset of the record in a program file, or -1.
long find_install_record(const std::string& program_file);
