// The engine over the fake host: a temporary drive C: with the installed
// scheduler directory C:\VELMAK (holding an empty run log), the schedules in
// C:\JOBS, and a resident stand-in whose block receives the requests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/schedule_record.h"
#include "support/fake_host.h"
#include "support/resident_fixture.h"

struct LineParts {
  ProgramType type = ProgramType::exe;
  std::string command;
  std::string time;  // "C" for a continue line
  std::string date;
  std::string how_often;
};

ScheduleRecord make_line(const LineParts& parts);
// The header record of a schedule (or of the run log) named by its padded name.
std::string header_record(const std::string& padded_name);
std::string record_bytes(const ScheduleRecord& line);

// The request fields as the resident program reads them.
struct RequestFields {
  std::string relaunch_text;  // relaunch_length characters
  std::string command_tail;   // tail_length characters
  std::string program_dir;
  std::string program_path;
  uint8_t pending = 0;
  uint32_t delay_ticks = 0;
  bool terminated = false;  // CR after both texts, zeros after the CR
};

class EngineTest : public HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The clock, then current_time refreshed as the program does it.
  void set_clock(int year, int month, int day, int hour, int minute, int second);
  // C:\JOBS\<base>.SKD with its header and the lines.
  void write_schedule(const std::string& base, const std::vector<LineParts>& lines);
  std::vector<ScheduleRecord> schedule_lines(const std::string& base) const;
  // screen.current_path C:\JOBS made current and screen.current_file_name set.
  void enter_jobs(const std::string& base);
  // The block and the log as the line's job left them: its request in the
  // block, no longer pending, and its Waiting entry logged unless the log ends
  // in one.
  void leave_as_ran(const std::string& base, uint8_t line_byte) const;
  // Runs continuation mode as the resident program starts it after the job of
  // the line ran (leave_as_ran first); its exit status.
  int continue_with(const std::string& base, uint8_t line_byte);
  // The same with the block left as it is (another request may wait in it).
  int continue_as_started(const std::string& base, uint8_t line_byte);
  // Starts the schedule with the start option.
  int start_with_option(const std::string& base);

  std::string request_bytes() const;
  RequestFields request() const;
  std::string log() const;
  std::vector<std::string> log_entries() const;  // the records after the header

  TempDrive drive{'C'};
  ResidentFixture resident;
  std::string saved_comspec;
  bool had_comspec = false;
};
