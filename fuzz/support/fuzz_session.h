// What every fuzz target runs on: the fake host of the tests, drive C: on a
// scratch directory of its own, and the program state of a fresh start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/fake_host.h"

// Prints the broken invariant and aborts, which libFuzzer reports as a crash.
[[noreturn]] void fuzz_failure(const char* condition, const char* file, int line);
#define FUZZ_CHECK(condition) ((condition) ? void(0) : fuzz_failure(#condition, __FILE__, __LINE__))

class FuzzSession {
 public:
  // The scratch directory lives as long as the process.
  static FuzzSession& get();

  // Before each input: the host state and the program state reset, the
  // scratch directory emptied, C: mapped onto it and current at its root.
  FakeHost& reset();
  // reset, then the programs UTIL\BACKUP.EXE, UTIL\CLEAN.COM, JOBS\HELLO.BAT
  // and VELMAK\COMMAND.COM on C:, the scheduler directory C:\VELMAK, and
  // C:\JOBS the current path, as the schedule editor reads it.
  FakeHost& reset_in_jobs();
  FakeHost& host();
  const std::filesystem::path& root() const;

  // Host files relative to the root of C:, directories made as needed.
  void write_file(const std::string& relative, std::string_view bytes) const;
  std::string read_file(const std::string& relative) const;
  void make_directory(const std::string& relative) const;

 private:
  FuzzSession();
  struct State;
  State* state_;
};

inline std::string_view input_text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
