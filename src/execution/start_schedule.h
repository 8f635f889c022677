#pragma once

// START UP .SKD FILE: 1 when the action ended normally, 27 when left or no usable file.
int start_schedule();
// VIEW WAITING .SKD FILE.
int view_waiting_schedule();
