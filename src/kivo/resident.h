// The resident's event loop: it waits, without polling, for a change of the
// block file, the due moment of the waiting request, or the end of a program.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kivo/clock_setting.h"
#include "kivo/kivo_log.h"
#include "kivo/launcher.h"
#include "kivo/output_relay.h"
#include "kivo/rules/job_paths.h"
#include "kivo/rules/request_block.h"
#include "kivo/rules/resident_state.h"
#include "kivo/run_facts.h"

class Resident {
 public:
  Resident(int block_fd, std::string block_path, KivoLog& log, const ClockSetting& clock);
  ~Resident();
  Resident(const Resident&) = delete;
  Resident& operator=(const Resident&) = delete;

  // The watch on the block file, the timer and the signals; error set on failure.
  bool prepare(std::string& error);
  // Until a terminating signal or the loss of the block file; the exit status.
  int run();

 private:
  enum class ChildKind { none, program, velmak };
  struct Waiting {
    uint32_t fingerprint = 0;
    int64_t due_ms = 0;
    Job job;
  };

  void on_block_event();
  void on_timer();
  void on_signals();
  // SIGHUP: the log opened anew, the clock offset read anew from the file.
  void on_hangup();
  // The request that waits falls due at the same moment of the moved clock.
  void move_clock(int64_t offset_seconds);
  void examine_block();
  // The request and its paths are the user's business: mode 0600 only.
  void keep_block_private();
  void forget_stored_due(BlockBytes& block, bool clear_pending);
  void arm_timer(int64_t due_ms);
  void disarm_timer();
  void start_if_due();
  // The run record of a job about to start, stored before the request stops pending.
  void begin_job_run(const std::string& relaunch_text, int64_t due_ms);
  void run_program(const Job& job);
  // "job 3", "velmak 4": what a start's lines come from, counted since the load.
  std::string next_source(const char* kind);
  // Starts the program through its relay (output_relay.h), with its process
  // id in the run record before it begins.
  Launch start_recorded(const HostTarget& target, const std::vector<std::string>& arguments, const RunFacts& facts);
  void child_started(const Launch& launch, ChildKind kind, const std::string& name);
  // Starts VELMAK.EXE with the relaunch text; retries counts the runs before.
  void relaunch(const std::string& relaunch_text, int retries);
  // The relay told the program's end, or died.
  void relay_reported();
  // The scheduler directory the block names now.
  std::optional<std::string> scheduler_dir() const;

  // The run record (resident_state.h): what runs, kept in the block.
  void store_run();
  void clear_run();
  // Takes up the run record an earlier resident left behind.
  void resume_run();
  void earlier_process_ended();
  // Until the relay of the run before has settled that far, or has ended;
  // false when it ended short of it.
  bool await_settlement(SettledPhase at_least);
  bool earlier_job_began();
  // The run history's record of a job whose relay was killed with it.
  void record_lost_end();
  // Runs the job whose start the resident before did not live to make.
  void late_start(const BlockBytes& block);
  // unfinished: killed by a signal, or cut off by the resident's own end.
  void continuation_ended(bool unfinished, const std::string& why);

  int block_fd_ = -1;
  std::string block_path_;
  KivoLog& log_;
  SchedulerClock clock_;
  bool clock_follows_file_ = false;
  int inotify_fd_ = -1;
  int timer_fd_ = -1;
  int signal_fd_ = -1;
  std::optional<Waiting> waiting_;
  pid_t child_ = -1;
  ChildKind child_kind_ = ChildKind::none;
  std::string child_name_;
  Relay relay_;  // of child_
  int starts_ = 0;
  RunRecord run_;
  // A request was handed over while continuation mode ran.
  bool request_came_ = false;
  // Ends readable when child_ is a process of an earlier resident, not ours.
  int earlier_fd_ = -1;
  bool stopping_ = false;
  int exit_status_ = 0;
};

// How a request shows: the program's DOS path and its arguments, in code page 437.
std::string describe_job(const Job& job);
// The same as kivo.log's host text has it, in UTF-8.
std::string logged_job(const Job& job);
// How a relaunch shows: VELMAK.EXE of the scheduler directory and the relaunch words.
std::string describe_relaunch(const std::string& scheduler_dir, const std::string& relaunch_text);
