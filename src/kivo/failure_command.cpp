/*
 * Forks a process that runs the configured command beside the relay, so the caller returns as soon
 * as the fork is done. That process writes the job's last lines to a file, puts the run's details
 * into its environment and starts the command through /bin/sh. It then copies the command's output
 * into the log until the command ends or its time is up. It never returns to the caller's code:
 * each path through it ends in _Exit.
 */
#include "kivo/failure_command.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "kivo/launcher.h"
#include "kivo/output_capture.h"
#include "kivo/program_wait.h"
#include "kivo/rules/job_paths.h"
#include "kivo/run_end.h"
#include "platform/dos/config_file.h"
#include "platform/dos/resident_block_file.h"

namespace {

void set_variables(const HistoryRecord& run, const std::string& output_file) {
  setenv("VELMAK_JOB", run.program.c_str(), 1);
  setenv("VELMAK_SCHEDULE", dos_join(run.schedule_dir, run.schedule + ".SKD").c_str(), 1);
  setenv("VELMAK_LINE", std::to_string(run.line).c_str(), 1);
  const bool exited = run.outcome == RunOutcome::exited;
  // Exactly one of the two is left set, so a value inherited from outside cannot mislead the
  // command. A run that exited with 3 gives VELMAK_EXIT_STATUS=3 and no VELMAK_SIGNAL.
  setenv(exited ? "VELMAK_EXIT_STATUS" : "VELMAK_SIGNAL", std::to_string(run.number).c_str(), 1);
  unsetenv(exited ? "VELMAK_SIGNAL" : "VELMAK_EXIT_STATUS");
  setenv("VELMAK_OUTPUT", output_file.c_str(), 1);
}

[[noreturn]] void run_command(const std::string& command, const std::string& source, const HistoryRecord& run,
                              const std::deque<std::string>& last_lines, KivoLog& log) {
  const std::string output_file = state_directory() + "/failed-" + std::to_string(run.run) + ".txt";
  {
    // The stream lives in its own block: it is flushed and closed before the command can open the
    // file.
    std::ofstream out{output_file, std::ios::binary | std::ios::trunc};
    for (const std::string& line : last_lines) {
      out << line << '\n';
    }
  }
  set_variables(run, output_file);
  const std::string name = source + " on failure";
  OutputCapture output;
  std::string error;
  const int output_fd = output.open(name, error);
  Launch launch = output_fd < 0 ? Launch{-1, error} : launch_held("/bin/sh", {"-c", command}, "/", output_fd);
  if (output_fd >= 0) {
    // This process's copy of the write end must go, or the pipe could not reach end of file after
    // the command has closed its own.
    close(output_fd);
  }
  // The pid is tested first, because release_program needs a held process and its open gate.
  if (launch.pid < 0 || !release_program(launch)) {
    log.line_from(name, "FAILED to start " + command + ": " + launch.error);
    unlink(output_file.c_str());
    std::_Exit(1);
  }
  log.line_from(name, "started " + command + " (pid " + std::to_string(launch.pid) + ")");
  std::optional<int> status = log_until_end(output, log, launch.pid, failure_command_limit_ms);
  if (!status) {
    kill(launch.pid, SIGKILL);
    status = log_until_end(output, log, launch.pid, -1);
    log.line_from(name, "ran past " + std::to_string(failure_command_limit_ms / 1000) + " s and was killed, FAILED");
  } else {
    log.line_from(name, "ended, " + describe_exit(*status) + (run_succeeded(*status) ? "" : ", FAILED"));
  }
  // The file lasts only as long as the command: a process it leaves in the background may find
  // VELMAK_OUTPUT gone.
  unlink(output_file.c_str());
  // Unlike exit, this runs no exit handlers and flushes no stdio buffers, both of which the fork
  // copied from the parent.
  std::_Exit(0);
}

}  // namespace

void run_failure_command(const std::string& source, const HistoryRecord& run, const std::deque<std::string>& last_lines,
                         KivoLog& log) {
  const std::optional<Setting> command = on_failure_setting();
  if (!command) {
    return;
  }
  // Its own process: the relay goes on reading what the job left behind.
  const pid_t runner = fork();
  if (runner == 0) {
    run_command(command->value, source, run, last_lines, log);
  }
  if (runner < 0) {
    log.line_from(source + " on failure", "FAILED to start " + command->value + ": no process for it");
  }
}
