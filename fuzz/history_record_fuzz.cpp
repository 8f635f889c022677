// A line of the run history of any bytes, as kivo --status, kivo --history and
// skdtext --log read it: it is a record or none, and a record written back
// reads as the same record.
#include <string>

#include "platform/dos/history_record.h"
#include "support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(input_text(data, size));
  const std::optional<HistoryRecord> record = parse_history_line(text);
  if (record) {
    const std::string written = history_line(*record);
    FUZZ_CHECK(written.find('\n') == std::string::npos);
    const std::optional<HistoryRecord> again = parse_history_line(written);
    FUZZ_CHECK(again && history_line(*again) == written);
    FUZZ_CHECK(!outcome_text(*record).empty());
  }
  return 0;
}
