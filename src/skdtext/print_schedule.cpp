#include "skdtext/print_schedule.h"

#include <string>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/host/cp437.h"
#include "platform/host/iso_moment.h"
#include "platform/host/json_string.h"
#include "schedule/schedule_table.h"
#include "screen/screen_state.h"
#include "skdtext/line_json.h"
#include "skdtext/next_start.h"
#include "skdtext/schedule_load.h"
#include "skdtext/schedule_text.h"
#include "skdtext/text_encoding.h"

namespace {

// The comment that says what a start now would do; the reader passes it by.
std::string next_comment(const NextStart& next) {
  if (!next.found) {
    return "# next: none, " + next.why_not;
  }
  return "# next: line " + std::to_string(next.line + 1) + " at " + iso_moment(next.due_at * int64_t{1000});
}

void print_text(const NextStart& next, std::FILE* out) {
  std::fprintf(out, "%s\n%s\n", schedule_text_title(screen.current_file_name).c_str(), next_comment(next).c_str());
  for (int16_t i = 0; i < table_line_count(); ++i) {
    std::fprintf(out, "%s\n", schedule_text_line(schedule_table.lines[i]).c_str());
  }
}

void print_json(const NextStart& next, std::FILE* out) {
  std::string text = "{\"schedule\":" + json_string(trim_padded_name(screen.current_file_name)) + ",\"lines\":[";
  for (int16_t i = 0; i < table_line_count(); ++i) {
    text += (i == 0 ? "" : ",") + json_line(schedule_table.lines[i], i + 1);
  }
  text += "],\"next\":";
  if (next.found) {
    text += "{\"line\":" + std::to_string(next.line + 1) + ",\"due\":\"" + iso_moment(next.due_at * int64_t{1000}) +
            "\",\"seconds\":" + std::to_string(next.seconds) + "}";
  } else {
    text += "null,\"not_started\":" + json_string(next.why_not);
  }
  std::fprintf(out, "%s}\n", text.c_str());
}

}  // namespace

int print_schedule(bool json, std::FILE* out, std::FILE* err) {
  if (!load_or_report(err)) {
    return 1;
  }
  const NextStart next = next_start();
  if (json) {
    print_json(next, out);
  } else {
    print_text(next, out);
  }
  return 0;
}
