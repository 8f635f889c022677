#include "skdtext/print_log.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/dos/history_file.h"
#include "platform/host/cp437.h"
#include "platform/host/json_string.h"
#include "platform/host/user_directories.h"
#include "runlog/run_log.h"
#include "schedule/time_rules.h"
#include "skdtext/line_damage.h"
#include "skdtext/log_runs.h"

namespace {

template <size_t N>
std::optional<std::string_view> terminated_text(const char (&field)[N]) {
  if (std::memchr(field, '\0', N) == nullptr) {
    return std::nullopt;
  }
  return std::string_view(field);
}

// The start as YYYY-MM-DDTHH:MM; nullopt when the entry is damaged.
std::optional<std::string> start_of(const LogEntry& entry) {
  const std::optional<std::string_view> time = terminated_text(entry.start_time);
  const std::optional<std::string_view> date = terminated_text(entry.start_date);
  if (!time || !date || !sound_time(*time) || !sound_date(*date)) {
    return std::nullopt;
  }
  const TimeOfDay at = read_time_text(*time);
  const StoredDate on = read_date_text(*date);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", full_year(on.yy), on.month, on.day, at.hour, at.minute);
  return std::string(text);
}

bool known_status(char status) {
  return status == static_cast<char>(LogStatus::waiting) || status == static_cast<char>(LogStatus::finished) ||
         status == static_cast<char>(LogStatus::cancelled);
}

// A finished entry shows beside its stored start what its run did, when the
// run history holds it.
std::string entry_text(const LogEntry& entry, const std::string& start, const std::vector<HistoryRecord>& history,
                       bool json, bool first) {
  const std::string_view command(entry.command_text);
  const std::optional<HistoryRecord> run =
      entry.status == static_cast<char>(LogStatus::finished) ? run_of_entry(history, command, start) : std::nullopt;
  if (json) {
    return std::string(first ? "" : ",") + "{\"status\":\"" + entry.status + "\",\"command\":" + json_string(command) +
           ",\"start\":\"" + start + "\",\"start_time\":" + json_string(entry.start_time) +
           ",\"start_date\":" + json_string(entry.start_date) + (run ? run_json_member(*run) : "") + "}";
  }
  return std::string(1, entry.status) + "  " + start + "  " + utf8_from_cp437(command) + (run ? run_suffix(*run) : "") +
         "\n";
}

}  // namespace

std::string default_log_path() {
  const std::string home = velmak_data_home();
  return home.empty() ? std::string{} : user_scheduler_dir(home) + "/VELMAK.LOG";
}

int print_log(const std::string& host_file, bool json, std::optional<long> tail, std::FILE* out, std::FILE* err) {
  std::FILE* file = std::fopen(host_file.c_str(), "rb");
  if (file == nullptr) {
    std::fprintf(err, "skdtext: %s: %s\n", host_file.c_str(), std::strerror(errno));
    return 1;
  }
  if (!run_log_header_is_valid(file)) {
    std::fclose(file);
    std::fprintf(err, "skdtext: %s: no run log (its first record is not VELMAK.LOG's header)\n", host_file.c_str());
    return 1;
  }
  std::fseek(file, 0, SEEK_END);
  const long length = std::ftell(file);
  const long records = (length + log_record_size - 1) / log_record_size;
  const long first = tail && *tail < records - 1 ? records - *tail : 1;
  int status = 0;
  std::string text = json ? "{\"log\":" + json_string(host_file) + ",\"entries\":[" : "";
  bool none_yet = true;
  const std::vector<HistoryRecord> history = read_history();
  for (long record = first; record < records; ++record) {
    LogEntry entry;
    const bool whole =
        read_log_record(file, static_cast<int32_t>(record), entry) && (record + 1) * log_record_size <= length;
    const std::optional<std::string_view> command = terminated_text(entry.command_text);
    const std::optional<std::string> start = start_of(entry);
    if (!whole || !known_status(entry.status) || !command || !printable(*command) || !start) {
      std::fprintf(err, "skdtext: %s: entry %ld is damaged\n", host_file.c_str(), record);
      status = 1;
      continue;
    }
    text += entry_text(entry, *start, history, json, none_yet);
    none_yet = false;
  }
  std::fclose(file);
  std::fprintf(out, "%s%s", text.c_str(), json ? "]}\n" : "");
  return status;
}
