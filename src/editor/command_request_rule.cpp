#include "editor/command_request_rule.h"

namespace {

CommandRequestRule request_rule = nullptr;

}  // namespace

void set_command_request_rule(CommandRequestRule rule) { request_rule = rule; }

const char* command_request_problem(const ScheduleRecord& line) {
  return request_rule == nullptr ? nullptr : request_rule(line);
}
