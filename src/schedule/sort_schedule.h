// The start order in which the editor saves a schedule.
#pragma once

// Fills line_order: lines by their next start, a start that has passed (or is
// exactly now) after every start still to come, equal starts in table order, and
// each line followed by the continue lines under it. In continuation mode the
// start time of line 0 stands for the present time of day.
void sort_schedule();
