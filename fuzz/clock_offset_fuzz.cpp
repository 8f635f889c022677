// VELMAK_CLOCK_OFFSET of any text, read by velmak and by nowtime. Both take
// the same values and refuse the same ones, so that the stamps of a job follow
// the scheduler's clock; an offset taken stays within a hundred years and a
// refusal warns on one line.
#include <string>
#include <string_view>

#include "nowtime/clock_offset.h"
#include "platform/host/clock_offset.h"
#include "support/fuzz_session.h"

static_assert(std::string_view{clock_offset_name} == clock_offset_variable, "both read the one variable");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(input_text(data, size));
  const ParsedClockOffset velmak = parse_clock_offset(text.c_str());
  const ClockOffset nowtime = resolve_clock_offset(text.c_str());
  FUZZ_CHECK(velmak.warning.empty() == nowtime.warning.empty());
  FUZZ_CHECK(velmak.seconds == nowtime.seconds);
  FUZZ_CHECK(velmak.seconds >= -max_clock_offset_seconds && velmak.seconds <= max_clock_offset_seconds);
  FUZZ_CHECK(velmak.warning.find('\n') == std::string::npos && nowtime.warning.find('\n') == std::string::npos);
  return 0;
}
