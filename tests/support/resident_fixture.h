// Stands in for the resident program in tests: a block file in a temporary
// state directory, with the signature written and the resident lock held.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/scratch.h"

class ResidentFixture {
 public:
  ResidentFixture();
  ~ResidentFixture();
  ResidentFixture(const ResidentFixture&) = delete;
  ResidentFixture& operator=(const ResidentFixture&) = delete;

  // Lets go of the lock, as if the resident program had been unloaded.
  void unload();
  std::string read(int offset, int length) const;
  void write(int offset, const std::string& bytes) const;
  const std::filesystem::path& state_dir() const { return state_dir_.path(); }

 private:
  TempDirectory state_dir_;
  ScopedVariable state_variable_;
  int fd_ = -1;
};
