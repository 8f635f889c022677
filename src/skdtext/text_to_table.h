// The lines of a schedule text typed into the editor's fields, one field after
// the other as the editor takes them, and put through its field checks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "skdtext/schedule_text.h"

struct LineMessage {
  int line = 0;  // line of the text
  std::string text;
};

// Fills the schedule table anew from the lines, in their order. The first
// refusal ends it: its message, the editor's own where the editor has one.
// Warnings the checks show while they store the value (a date before today)
// are added to warnings.
std::optional<LineMessage> table_from_text(const std::vector<TextLine>& lines, std::vector<LineMessage>& warnings);
