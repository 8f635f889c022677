// The save that comes before a hand-over: the request names a line by its place
// in the file, so nothing is handed over that the file does not hold.
#pragma once

// save_schedule, run marks kept; when it fails, says so and returns false.
bool save_for_hand_over();
