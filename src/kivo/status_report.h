// What "kivo --status" tells: whether KIVO is resident, the request that
// waits and the program that runs, taken from the block. The block's bytes are
// not trusted: a damaged field reads as unknown, never as a crash.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kivo/rules/request_block.h"
#include "platform/dos/history_record.h"

// A line of a schedule as the schedule file has it, or why it could not be read.
struct ScheduleCommand {
  std::optional<std::string> text;
  std::string error;
};
// Looks up line (1 to 10) of the schedule base name (no extension) in the DOS directory.
using ScheduleLookup = std::function<ScheduleCommand(const std::string& directory, const std::string& base, int line)>;

// The schedule line a relaunch text names: " VKCM <dir> <base> <line byte>".
struct ScheduleLine {
  std::string directory;
  std::string base;
  int line = 0;  // 1 to 10; 0 when the line byte names no line
  ScheduleCommand command;
};

struct WaitingStatus {
  ScheduleLine schedule;
  std::optional<std::string> handed_over;  // the program and its arguments as the request has them
  std::string refused;                     // why KIVO would refuse the request
  int64_t due_ms = 0;                      // on the scheduler clock
};

struct RunningStatus {
  // VELMAK.EXE in continuation mode, also once the job ended and before it
  // begins; else the schedule's program
  bool continuation = false;
  ScheduleLine schedule;
  std::string program;     // continuation: VELMAK.EXE and its arguments
  pid_t pid = 0;           // 0: continuation mode has not begun yet
  int64_t started_ms = 0;  // on the scheduler clock
};

struct KivoStatus {
  bool resident = false;
  pid_t pid = 0;  // 0 when not resident
  std::optional<WaitingStatus> waiting;
  std::optional<RunningStatus> running;
  std::optional<HistoryRecord> last_run;  // the newest of the run history
};

// How the block's run record is checked against the live processes: the start
// time (in clock ticks after boot) of the process with this id, 0 when none.
using ProcessStart = std::function<uint64_t(pid_t pid)>;
// Turns clock ticks after boot into milliseconds on the scheduler clock.
using BootTicksToMs = std::function<int64_t(uint64_t ticks)>;

struct StatusSources {
  int64_t now_ms = 0;  // the scheduler clock
  ScheduleLookup lookup;
  ProcessStart process_start;
  BootTicksToMs boot_ticks_to_ms;
};

KivoStatus read_status(const BlockBytes& block, bool resident, const StatusSources& sources);
// Exit status of "kivo --status": 0 a request waits, 5 a job runs, 6 its job
// ended and continuation mode runs, 3 resident with none of these, 4 not resident.
int status_exit_code(const KivoStatus& status);
// The same as a word for JSON: "waiting", "job", "continuation", "idle", "not_resident".
const char* status_state(const KivoStatus& status);
