// The built programs together: kivo resident in a temporary state directory,
// VELMAK.EXE installed in C:\VELMAK of a temporary drive, and the scheduler's
// clock shifted so that a case falls due a few seconds ahead.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "execution/engine_fixture.h"
#include "support/fake_host.h"
#include "support/resident_fixture.h"

std::string read_text(const std::filesystem::path& path);
void write_text(const std::filesystem::path& path, const std::string& text, std::filesystem::perms permissions);
// Asks every 20 ms, tries times at most.
bool comes_true(const std::function<bool()>& condition, int tries);
// The texts the schedule stores for a moment: " 1:22P" and "12-22-26".
std::string time_text(const std::tm& moment);
std::string date_text(const std::tm& moment);
std::tm local_moment(time_t seconds);
// The status letters of the log's entries, oldest first.
std::string status_letters(const std::string& log);
// The text at offset of the entry (from 0).
std::string entry_field(const std::string& log, int entry, size_t offset);
uint32_t delay_ticks_of(const std::string& request);

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The environment of the programs: this drive, this state directory, the
  // shifted clock, more_variables_, and no COMSPEC, so batch lines go to
  // C:\VELMAK\COMMAND.COM.
  std::vector<std::string> environment() const;
  // Starts the program in the directory, its output appended to <name>.txt; the pid.
  pid_t spawn(std::vector<std::string> words, const std::filesystem::path& directory, const std::string& name) const;
  // The same with an environment of the test's own.
  pid_t spawn_in(std::vector<std::string> entries, std::vector<std::string> words,
                 const std::filesystem::path& directory, const std::string& name) const;
  int run(const std::vector<std::string>& words, const std::filesystem::path& directory, const std::string& name) const;
  // kivo -f, once the scheduler can find it.
  void start_kivo();
  // VELMAK.EXE -S base in C:\JOBS; its exit status.
  int start_schedule(const std::string& base) const;
  // Puts the scheduler's clock at the local time of day, in seconds after midnight.
  void set_clock_to(long second_of_day);
  // The scheduler's present moment shifted by seconds.
  std::tm scheduler_moment(long seconds) const;
  // From here on the programs find the clock offset in their configuration
  // file, where a running kivo reads it anew on SIGHUP.
  void keep_clock_in_file();
  // Shell lines that move the clock kept in the file on by seconds and wait
  // until kivo runs by it: for a job that is to take that long.
  std::string clock_step_script(long seconds) const;
  // The same from the test, which waits no more.
  void step_clock(long seconds);

  // An executable shell script in C:\JOBS.
  void write_job(const std::string& name, const std::string& script) const;
  // BASE.SKD in C:\JOBS with these lines.
  void write_schedule(const std::string& base, const std::vector<LineParts>& lines) const;

  std::string block() const;
  // The 390 request bytes in the block.
  std::string request() const;
  bool pending() const;
  std::string log() const;
  std::string schedule_file(const std::string& base) const;
  std::string diagnostics() const;

  TempDrive drive_dir_{'C'};
  ResidentFixture resident_;
  std::filesystem::path drive_;
  std::filesystem::path state_;
  pid_t kivo_pid_ = -1;
  long clock_offset_seconds_ = 0;
  std::vector<std::string> more_variables_;
  bool real_kivo_ = true;  // false: the stand-in keeps the block, and no kivo runs  // NAME=value for the programs
  bool clock_in_file_ = false;
};
