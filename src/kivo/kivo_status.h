// "kivo --status": what the resident waits for and runs, for a person or a script.
#pragma once

// Prints the status (json: one JSON object on one line); the exit status of
// status_exit_code, or 1 when the block cannot be read.
int show_status(bool json);
