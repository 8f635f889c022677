#pragma once

// Continuation mode, started by the resident program after a scheduled program ran.
void continue_schedule(int argument_count, char** arguments);
