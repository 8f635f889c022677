#include "execution/hand_over_check.h"

#include "execution/exec_request.h"

const char* hand_over_problem(const ScheduleRecord& line) {
  ExecRequest request;
  const RequestProblem problem = build_command(request, line, batch_interpreter());
  return problem == RequestProblem::none ? nullptr : request_problem_text(problem);
}
