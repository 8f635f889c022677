// The country texts of any bytes: VELMAK_COUNTRY, and a locale's date and time
// formats (the text before and after the first line break). Whatever country
// comes of them reaches velmak through the DOS country record, and every date
// and time velmak shows in the editor reads back, typed as shown, as the same
// date and minute.
#include <cstring>
#include <string>

#include "common/types.h"
#include "editor/editor_state.h"
#include "platform/dos/dos.h"
#include "platform/host/country_source.h"
#include "schedule/schedule_table.h"
#include "support/field_round_trip.h"
#include "support/fuzz_session.h"

namespace {

constexpr const char* stored_times[] = {" 9:05A", "12:00A", "12:30P", "11:59P", " 1:00P", "10:00P"};
constexpr const char* stored_dates[] = {"12-22-26", "01-02-03", "02-29-28", "12-31-99"};

bool separator_dos_can_show(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const bool alphanumeric =
      (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  return byte >= 0x20 && byte < 0x7F && !alphanumeric;
}

// Each stored sample, as the editor shows it, typed back into its field.
void check_editor_round_trip() {
  ScheduleRecord& line = schedule_table.lines[0];
  editor.current_line = 0;
  for (const char* stored : stored_times) {
    std::strcpy(line.start_time, stored);
    check_time_round_trip();
  }
  for (const char* stored : stored_dates) {
    std::strcpy(line.start_date, stored);
    check_date_round_trip();
  }
}

void check_country(const CountryFormat& format) {
  FUZZ_CHECK(separator_dos_can_show(format.date_separator));
  FUZZ_CHECK(separator_dos_can_show(format.time_separator));
  FakeHost& host = FuzzSession::get().reset();
  host.country_available = true;
  fill_country_record(format, host.country);
  // Errors (a date before today) go to the report line instead of waiting.
  program.start_option = 1;
  uint8_t record[country_record_size] = {};
  get_country_info(record);
  FUZZ_CHECK(country_settings.date_separator == format.date_separator);
  FUZZ_CHECK(country_settings.time_separator == format.time_separator);
  FUZZ_CHECK(country_settings.date_order == static_cast<int16_t>(format.order));
  FUZZ_CHECK((country_settings.clock_24h != 0) == format.clock_24h);
  clear_schedule_storage();
  check_editor_round_trip();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(input_text(data, size));
  const CountryOverride override = parse_country_override(text.c_str());
  FUZZ_CHECK(override.format.has_value() == override.warning.empty());
  if (override.format) {
    check_country(*override.format);
  }
  const size_t line_break = text.find('\n');
  const std::string_view date_format = std::string_view(text).substr(0, line_break);
  const std::string_view time_format =
      line_break == std::string::npos ? std::string_view{} : std::string_view(text).substr(line_break + 1);
  check_country(country_from_formats(date_format, time_format));
  return 0;
}
