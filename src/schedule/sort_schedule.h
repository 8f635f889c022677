// The start order in which a schedule is saved and its next line chosen.
#pragma once

#include <cstdint>

// Fills line_order: lines by their next start, a start that has passed (or is
// exactly now) after every start still to come, equal starts in table order, and
// each line followed by the continue lines under it.
void sort_schedule();
// The same order for the moment after a line ran: a start before first_to_come
// (a whole minute), or a line that has run, counts as passed.
void sort_schedule_from(int32_t first_to_come);
