/*
 * Turns a HistoryRecord into one line of twelve tab-separated fields and back. history_line()
 * escapes the four text fields, so a raw tab only separates fields and parse_history_line() can
 * split first and unescape afterwards. Both rely on the same field order by position, so a change
 * to one must be made in the other and in field_count.
 */
#include "platform/dos/history_record.h"

#include <charconv>
#include <vector>

namespace {

constexpr std::string_view format_mark = "run1";
constexpr size_t field_count = 12;

// Tabs, line feeds and backslashes would end a field or the record.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

// Undoes escaped(); a backslash at the end, or before anything but t, n or another backslash,
// makes the whole text invalid.
std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) {
      return std::nullopt;
    }
    const char c = text[i];
    if (c != 't' && c != 'n' && c != '\\') {
      return std::nullopt;
    }
    out += c == 't' ? '\t' : c == 'n' ? '\n' : '\\';
  }
  return out;
}

// The number must fill the whole field: "12x", an empty field or a value too large for the type
// fails.
template <typename Number>
bool read_number(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string outcome_text(const HistoryRecord& record) {
  const std::string how = record.outcome == RunOutcome::exited ? "exit status " : "killed by signal ";
  return how + std::to_string(record.number) + (record.succeeded() ? "" : ", FAILED");
}

std::string history_line(const HistoryRecord& record) {
  const std::string fields[] = {
      std::string(format_mark),        std::to_string(record.run),
      std::to_string(record.due_ms),   std::to_string(record.started_ms),
      std::to_string(record.ended_ms), record.outcome == RunOutcome::exited ? "exit" : "signal",
      std::to_string(record.number),   escaped(record.schedule_dir),
      escaped(record.schedule),        std::to_string(record.line),
      escaped(record.command),         escaped(record.program)};
  std::string line;
  for (const std::string& field : fields) {
    // Only the first field finds the line empty, as the format mark has text; a later empty field
    // still gets its tab and keeps its position.
    line += (line.empty() ? "" : "\t") + field;
  }
  return line;
}

std::optional<HistoryRecord> parse_history_line(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    // Empty fields are kept: two tabs in a row yield an empty field between them, as an empty
    // command does.
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) {
      break;
    }
    start = tab + 1;
  }
  // The count is tested first, since the indexes used here and below exist only with all twelve
  // fields.
  if (fields.size() != field_count || fields[0] != format_mark || (fields[5] != "exit" && fields[5] != "signal")) {
    return std::nullopt;
  }
  HistoryRecord record;
  record.outcome = fields[5] == "exit" ? RunOutcome::exited : RunOutcome::signalled;
  const std::optional<std::string> texts[] = {unescaped(fields[7]), unescaped(fields[8]), unescaped(fields[10]),
                                              unescaped(fields[11])};
  if (!read_number(fields[1], record.run) || !read_number(fields[2], record.due_ms) ||
      !read_number(fields[3], record.started_ms) || !read_number(fields[4], record.ended_ms) ||
      !read_number(fields[6], record.number) || !read_number(fields[9], record.line) || !texts[0] || !texts[1] ||
      !texts[2] || !texts[3]) {
    return std::nullopt;
  }
  record.schedule_dir = *texts[0];
  record.schedule = *texts[1];
  record.command = *texts[2];
  record.program = *texts[3];
  return record;
}
