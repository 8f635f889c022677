#include "kivo/status_report.h"

#include <vector>

#include "kivo/resident.h"
#include "kivo/rules/due_moment.h"
#include "kivo/rules/job_paths.h"
#include "kivo/rules/relaunch_target.h"
#include "kivo/rules/resident_state.h"

namespace {

ScheduleLine schedule_line(const std::string& relaunch_text, const ScheduleLookup& lookup) {
  const RelaunchTarget target = relaunch_target(relaunch_text);
  ScheduleLine line{target.directory, target.base, target.line, {std::nullopt, target.error}};
  if (target.error.empty()) {
    line.command = lookup(line.directory, line.base, line.line);
  }
  return line;
}

std::optional<WaitingStatus> waiting_status(const BlockBytes& block, const StatusSources& sources) {
  if (!request_pending(block)) {
    return std::nullopt;
  }
  WaitingStatus waiting;
  const std::optional<std::string> relaunch = read_line_field(block, block_offset::relaunch_length);
  waiting.schedule = schedule_line(relaunch.value_or(""), sources.lookup);
  const JobReading reading = read_job(block);
  if (!reading.ok) {
    waiting.refused = reading.error;
    return waiting;
  }
  waiting.handed_over = describe_job(reading.job);
  // The moment KIVO stored for this request, else the one it works out when it
  // notices the request, which is now.
  const StoredDue stored = read_stored_due(block);
  waiting.due_ms = stored.present && stored.fingerprint == request_fingerprint(block)
                       ? stored.due_ms
                       : due_moment_ms(reading.job.delay_ticks, sources.now_ms);
  return waiting;
}

// Only a process that still runs, its id and its start time naming it; and
// continuation mode from the moment the job's relay told of its end.
std::optional<RunningStatus> running_status(const BlockBytes& block, const StatusSources& sources) {
  const RunRecord record = read_run_record(block);
  if (record.phase == RunPhase::idle) {
    return std::nullopt;
  }
  const bool alive = record.pid > 0 && record.started != 0 && sources.process_start(record.pid) == record.started;
  const Settlement settled = read_settlement(block, record.id);
  const bool job_over = settled.phase == SettledPhase::ended || settled.phase == SettledPhase::not_started;
  if (record.phase == RunPhase::job && !alive && !job_over) {
    return std::nullopt;
  }
  RunningStatus running;
  running.continuation = record.phase == RunPhase::continuation || !alive;
  running.schedule = schedule_line(record.relaunch, sources.lookup);
  if (running.continuation) {
    running.program = describe_relaunch(read_scheduler_dir(block).value_or(""), record.relaunch);
  }
  if (alive && (record.phase == RunPhase::continuation || !job_over)) {
    running.pid = record.pid;
    // The moment its relay saw it begin; the process's own start, in whole
    // clock ticks, only until then.
    running.started_ms =
        settled.phase != SettledPhase::none ? settled.began_ms : sources.boot_ticks_to_ms(record.started);
  } else if (record.phase == RunPhase::job) {
    running.continuation = true;
  }
  return running;
}

}  // namespace

KivoStatus read_status(const BlockBytes& block, bool resident, const StatusSources& sources) {
  KivoStatus status;
  status.resident = resident;
  if (resident) {
    status.pid = read_resident_pid(block);
  }
  status.waiting = waiting_status(block, sources);
  status.running = running_status(block, sources);
  return status;
}

int status_exit_code(const KivoStatus& status) {
  if (!status.resident) {
    return 4;
  }
  if (status.waiting && status.waiting->handed_over) {
    return 0;
  }
  if (status.running) {
    return status.running->continuation ? 6 : 5;
  }
  return 3;
}

const char* status_state(const KivoStatus& status) {
  switch (status_exit_code(status)) {
    case 0:
      return "waiting";
    case 5:
      return "job";
    case 6:
      return "continuation";
    case 4:
      return "not_resident";
    default:
      return "idle";
  }
}
