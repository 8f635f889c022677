// A scheduler directory for real-terminal tests: a temporary drive C: with
// C:\VELMAK holding an installed copy of VELMAK.EXE, VELMAK.HLP, KIVO.EXE and
// COMMAND.COM, C:\JOBS for schedules, and a resident KIVO on a private state
// directory for as long as the scene lives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tmux_session.h"

class VelmakScene {
 public:
  // installed: record C:\VELMAK inside the copy of VELMAK.EXE.
  explicit VelmakScene(bool installed = true);
  ~VelmakScene();
  VelmakScene(const VelmakScene&) = delete;
  VelmakScene& operator=(const VelmakScene&) = delete;

  // The variables velmak, kivo and their jobs run with.
  TmuxSession::Environment environment() const;
  // A shell command that starts VELMAK.EXE in C:\JOBS with the arguments.
  std::string velmak_command(const std::string& arguments = "") const;
  bool kivo_running() const { return kivo_loaded_; }

  const std::filesystem::path& drive() const { return drive_; }
  const std::filesystem::path& state() const { return state_; }
  std::filesystem::path program() const { return drive_ / "VELMAK" / "VELMAK.EXE"; }

 private:
  int run(const std::string& command) const;

  TempDirectory scratch_;
  std::filesystem::path drive_;
  std::filesystem::path state_;
  bool kivo_loaded_ = false;
};

// The rows of velmak's screen below the clock line, which may turn between
// two captures.
std::vector<std::string> rows_below_clock(std::vector<std::string> rows);
