#pragma once

// Continuation mode, started by the resident program after a scheduled program
// ran. 0 when the cycle went on or ended as planned, 1 when it stopped on an error.
int continue_schedule(int argument_count, char** arguments);
