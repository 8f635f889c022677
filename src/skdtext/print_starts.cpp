/*
 * Prints the coming starts that starts_ahead works out from the loaded schedule, which
 * load_or_report must have accepted first. Each start brings its own record, so the printers show
 * that one and do not read the shared table.
 */
#include "skdtext/print_starts.h"

#include <string>

#include "platform/dos/dos_names.h"
#include "platform/host/iso_moment.h"
#include "platform/host/json_string.h"
#include "screen/screen_state.h"
#include "skdtext/line_json.h"
#include "skdtext/schedule_load.h"
#include "skdtext/schedule_text.h"
#include "skdtext/starts_ahead.h"

namespace {

void print_text(const StartsAhead& ahead, std::FILE* out) {
  std::fprintf(out, "%s\n", schedule_text_title(screen.current_file_name).c_str());
  for (const StartAhead& start : ahead.starts) {
    std::fprintf(out, "%s  line %d  %s\n", iso_moment(start.due * int64_t{1000}).c_str(), start.line + 1,
                 schedule_text_line(start.record).c_str());
  }
  // A text in ahead.end says why no further start follows; when it is empty this line is left out
  // and the JSON has null.
  if (!ahead.end.empty()) {
    std::fprintf(out, "# then the cycle ends: %s\n", ahead.end.c_str());
  }
}

void print_json(const StartsAhead& ahead, std::FILE* out) {
  std::string text = "{\"schedule\":" + json_string(trim_padded_name(screen.current_file_name)) + ",\"starts\":[";
  for (size_t i = 0; i < ahead.starts.size(); ++i) {
    // The first character of json_line's text is dropped because the brace before "due" has
    // already opened the object: {"due":"...","line":1 and so on.
    const StartAhead& start = ahead.starts[i];
    // The line's own object, with the due moment first.
    text += std::string(i == 0 ? "" : ",") + "{\"due\":\"" + iso_moment(start.due * int64_t{1000}) + "\"," +
            json_line(start.record, start.line + 1).substr(1);
  }
  text += "],\"ends\":" + (ahead.end.empty() ? std::string("null") : json_string(ahead.end));
  std::fprintf(out, "%s}\n", text.c_str());
}

}  // namespace

int print_starts(int count, bool json, std::FILE* out, std::FILE* err) {
  if (!load_or_report(err)) {
    return 1;
  }
  const StartsAhead ahead = starts_ahead(count);
  if (json) {
    print_json(ahead, out);
  } else {
    print_text(ahead, out);
  }
  return 0;
}
