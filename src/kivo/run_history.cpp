#include "kivo/run_history.h"

#include <sys/wait.h>

#include "kivo/capped_file.h"
#include "kivo/rules/relaunch_target.h"
#include "kivo/schedule_command.h"

HistoryRecord history_record(const RunFacts& facts, const Settlement& settlement, int64_t ended_ms) {
  const RelaunchTarget target = relaunch_target(facts.relaunch);
  HistoryRecord record;
  record.run = facts.run;
  record.schedule_dir = target.directory;
  record.schedule = target.base;
  record.line = target.line;
  if (target.error.empty()) {
    record.command = read_schedule_command(target.directory, target.base, target.line).text.value_or("");
  }
  record.program = facts.name;
  record.due_ms = facts.due_ms;
  record.started_ms = settlement.began_ms;
  record.ended_ms = ended_ms;
  const bool signalled = WIFSIGNALED(settlement.wait_status);
  record.outcome = signalled ? RunOutcome::signalled : RunOutcome::exited;
  record.number = signalled ? WTERMSIG(settlement.wait_status) : WEXITSTATUS(settlement.wait_status);
  return record;
}

bool append_history(const HistoryRecord& record) {
  CappedFile file;
  std::string error;
  return file.open(history_path(), error) && file.append(history_line(record) + "\n");
}
