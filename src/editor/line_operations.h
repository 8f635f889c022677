// What the schedule editor does to whole lines: the completeness check, the
// deletion of a line, and the rule that the first line is never a continue line.
#pragma once

#include <cstdint>

// 1 when the line may be left: no command, a continue line, or both a start time
// and a start date. Otherwise shows "YOU MUST COMPLETE AT LEAST THE FIRST THREE
// FIELDS TO CONTINUE  " and gives 0.
int16_t line_is_complete(int line);
// Removes a line that has a command: the lines below it move up and the next
// save writes the file anew. Then the lines are drawn again.
void delete_line(int line);
// After F4: a first line that is a continue line is refused with message 12, and
// START TIME of the current line is opened with its contents to be mended.
void apply_first_line_rule();
// Lines from the first one without a command on are dropped from the table, as
// a damaged or cut-off file can leave them: every counted line has a command.
void drop_lines_from_first_empty();
