#include "kivo/status_text.h"

#include "kivo/history_text.h"
#include "kivo/rules/job_paths.h"
#include "kivo/rules/status_forms.h"
#include "platform/host/iso_moment.h"
#include "platform/host/json_string.h"

namespace {

std::string schedule_file(const ScheduleLine& line) { return dos_join(line.directory, line.base + ".SKD"); }

std::string line_text(const ScheduleLine& line) {
  if (line.directory.empty()) {
    return "no schedule";
  }
  const std::string file = shown_text(schedule_file(line));
  return line.line == 0 ? "a damaged line number of " + file : "line " + std::to_string(line.line) + " of " + file;
}

std::string command_text(const ScheduleLine& line) {
  if (line.command.text) {
    return "  schedule's command: " + shown_text(*line.command.text) + "\n";
  }
  return "  schedule's command: unknown, " + shown_text(line.command.error) + "\n";
}

std::string waiting_text(const KivoStatus& status, int64_t now_ms) {
  if (!status.waiting) {
    return "Nothing waits.\n";
  }
  const WaitingStatus& waiting = *status.waiting;
  const std::string waits = status.resident ? "A request waits: " : "A request waits for KIVO's next load: ";
  if (!waiting.handed_over) {
    return waits + line_text(waiting.schedule) + "\n  KIVO refuses it: " + waiting.refused + "\n";
  }
  return waits + line_text(waiting.schedule) + "\n" + command_text(waiting.schedule) +
         "  handed over to run: " + shown_text(*waiting.handed_over) + "\n  due " + iso_moment(waiting.due_ms) + ", " +
         time_until_text(seconds_until(waiting.due_ms, now_ms)) + "\n";
}

std::string running_text(const RunningStatus& running) {
  if (running.pid == 0) {
    return "Continuation mode follows " + line_text(running.schedule) + "\n  " + shown_text(running.program) + "\n";
  }
  std::string text = "Running since " + iso_moment(running.started_ms) + " (pid " + std::to_string(running.pid) + "): ";
  if (running.continuation) {
    return text + "continuation mode after " + line_text(running.schedule) + "\n  " + shown_text(running.program) +
           "\n";
  }
  return text + line_text(running.schedule) + "\n" + command_text(running.schedule);
}

std::string json_text_or_null(const std::optional<std::string>& text) {
  return text ? json_string(*text, JsonCharacters::ascii) : std::string{"null"};
}

// The members every schedule line has, without the braces.
std::string json_line(const ScheduleLine& line) {
  return "\"schedule_dir\":" + json_string(line.directory, JsonCharacters::ascii) +
         ",\"schedule\":" + json_string(line.base, JsonCharacters::ascii) + ",\"line\":" + std::to_string(line.line) +
         ",\"command\":" + json_text_or_null(line.command.text) +
         (line.command.text ? std::string{}
                            : ",\"command_error\":" + json_string(line.command.error, JsonCharacters::ascii));
}

std::string json_waiting(const std::optional<WaitingStatus>& waiting, int64_t now_ms) {
  if (!waiting) {
    return "null";
  }
  std::string json = "{" + json_line(waiting->schedule) + ",\"handed_over\":" + json_text_or_null(waiting->handed_over);
  if (!waiting->handed_over) {
    return json + ",\"refused\":" + json_string(waiting->refused, JsonCharacters::ascii) + "}";
  }
  return json + ",\"due\":\"" + iso_moment(waiting->due_ms) +
         "\",\"seconds\":" + std::to_string(seconds_until(waiting->due_ms, now_ms)) + "}";
}

std::string json_running(const std::optional<RunningStatus>& running) {
  if (!running) {
    return "null";
  }
  return std::string{"{\"phase\":"} + (running->continuation ? "\"continuation\"" : "\"job\"") + "," +
         json_line(running->schedule) +
         (running->continuation ? ",\"program\":" + json_string(running->program, JsonCharacters::ascii) : "") +
         (running->pid == 0 ? std::string{",\"pid\":null,\"started\":null}"}
                            : ",\"pid\":" + std::to_string(running->pid) + ",\"started\":\"" +
                                  iso_moment(running->started_ms) + "\"}");
}

}  // namespace

std::string status_text(const KivoStatus& status, int64_t now_ms) {
  std::string text = status.resident ? "KIVO is resident (pid " + std::to_string(status.pid) + ").\n"
                                     : std::string{"KIVO is not resident.\n"};
  text += waiting_text(status, now_ms);
  if (status.running) {
    text += running_text(*status.running);
  }
  if (status.last_run) {
    text += "Last run: " + history_entry_text(*status.last_run) + "\n";
  }
  return text;
}

std::string status_json(const KivoStatus& status, int64_t now_ms) {
  return std::string{"{\"state\":\""} + status_state(status) +
         "\",\"resident\":" + (status.resident ? "true" : "false") +
         ",\"pid\":" + (status.resident ? std::to_string(status.pid) : "null") +
         ",\"waiting\":" + json_waiting(status.waiting, now_ms) + ",\"running\":" + json_running(status.running) +
         ",\"last_run\":" + (status.last_run ? history_entry_json(*status.last_run) : std::string{"null"}) + "}\n";
}
