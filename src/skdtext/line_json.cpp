/*
 * Builds the JSON object of one schedule line by joining its members in a fixed order. Texts from
 * the record pass through json_string, while the type and the run mark are plain words set between
 * literal quotes.
 */
#include "skdtext/line_json.h"

#include "platform/host/json_string.h"
#include "skdtext/schedule_text.h"

namespace {

const char* type_name(ProgramType type) {
  switch (type) {
    case ProgramType::com:
      return "COM";
    case ProgramType::exe:
      return "EXE";
    case ProgramType::bat:
      return "BAT";
    case ProgramType::none:
      break;
  }
  return "";
}

}  // namespace

std::string json_line(const ScheduleRecord& line, int number) {
  // print_starts.cpp cuts off the first character to put a member in front, so the text must begin
  // with the brace.
  return "{\"line\":" + std::to_string(number) + ",\"command\":" + json_string(field_text(line.command_text)) +
         ",\"type\":\"" + type_name(line.program_type) + "\",\"start_time\":" + json_string(time_as_written(line)) +
         ",\"start_date\":" + json_string(field_text(line.start_date)) +
         ",\"how_often\":" + json_string(field_text(line.how_often)) + ",\"run_mark\":\"" + run_mark_word(line) + "\"}";
}
