#include "kivo/rules/relaunch_target.h"

#include <vector>

#include "kivo/rules/request_block.h"

RelaunchTarget relaunch_target(const std::string& relaunch_text) {
  const std::vector<std::string> words = split_at_blanks(relaunch_text);
  RelaunchTarget target;
  if (words.size() < 3) {
    target.error = "the request names no schedule";
    return target;
  }
  target.directory = words[1];
  target.base = words[2];
  if (words.size() == 4 && words[3].size() == 1 && words[3][0] >= 1 && words[3][0] <= 10) {
    target.line = words[3][0];
  } else {
    target.error = "the request names no line of the schedule";
  }
  return target;
}
